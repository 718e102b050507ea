/*
 * Imports tab-separated text. Cells are split on tabs, records end at CRLF or a bare LF, and each
 * cell is written to the column at its position. GetPrefix takes the whole rest of the stream, cut
 * at the first NUL, and GetRecord walks it with FPos.
 */
#include "dbgrid/exchange/gridimporttext.h"

#include <algorithm>

#include "dbgrid/core/columnlt.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/rtl/exceptions.h"

void TDBGridLtImportAsText::GetPrefix()
{
    FData = ReadRest();
    FData.resize(std::min(FData.find('\0'), FData.size()));
    FPos = 0;
    if (FData.empty())
        SetEos();
}

bool TDBGridLtImportAsText::GetRecord(const TColumnsLtList& Columns)
{
    // Example: "a\tb\r\nc" gives the record a,b with FPos at 5, then c, which reaches the end and
    // sets Eos. A trailing line break also reaches the end, so it makes no empty record. Cells
    // past the last column are skipped, and columns past the last cell keep their values.
    for (int cell = 0;; ++cell) {
        const std::size_t end = std::min(FData.find_first_of("\t\r\n", FPos), FData.size());
        if (cell < Columns.Count())
            GetDataCell(*Columns.Items(cell), FData.substr(FPos, end - FPos));
        FPos = end;
        if (FPos == FData.size())
            break;
        const char separator = FData[FPos++];
        if (separator == '\t')
            continue;
        // A CR must be followed by LF; a lone CR raises the format error.
        if (separator == '\r') {
            if (FPos == FData.size() || FData[FPos] != '\n')
                throw Exception("TDBGridLtImportAsText.CheckState: Неверный формат текста");
            ++FPos;
        }
        break;
    }
    if (FPos == FData.size())
        SetEos();
    // A record ends at its line break or at the end of the data.
    return true;
}

void TDBGridLtImportAsText::GetDataCell(TColumnLt& Column, const std::string& Text)
{
    WriteColumnValue(Column, [&](TField& Field) {
        const TField* shown = Column.BoundField();
        // A lookup column receives the key fields of the first case-insensitive match. When
        // nothing matches, the field is left unchanged.
        if (shown->Lookup()) {
            // A name that is listed whole wins over one it only begins.
            TDataSet* lookup = shown->LookupDataSet();
            const std::string& result = shown->LookupResultField();
            if (lookup && (lookup->Locate(result, Text, {loCaseInsensitive}) ||
                           lookup->Locate(result, Text, {loCaseInsensitive, loPartialKey})))
                Field.SetValue(lookup->FieldValues(shown->LookupKeyFields()));
        } else if (Column.ColumnKind() == ckKeyPickListLt) {
            // A key pick list stores the key found at the shown text's index. An unlisted text, or
            // an index beyond the keys, clears the field.
            const int index = Column.PickList()->IndexOf(Text);
            if (index >= 0 && index < Column.KeyList()->Count())
                Field.SetAsString(Column.KeyList()->Strings(index));
            else
                Field.Clear();
        } else {
            Field.SetAsString(Text);
        }
    });
}
