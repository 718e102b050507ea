// The grid's imports: the binary interchange format and text read back what
// the exporters wrote, text cells land in their columns, malformed data
// ends with its format error (never a hang or a huge allocation), and a
// value that cannot be assigned asks whether to go on.
#include <gtest/gtest.h>

#include <filesystem>

#include "dbgrid/exchange/gridexporttext.h"
#include "dbgrid/exchange/gridexportvcldbif.h"
#include "dbgrid/exchange/gridimporttext.h"
#include "dbgrid/exchange/gridimportvcldbif.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tests/dbgrid/exchange/exchangegrid.h"
#include "tests/support/hexbytes.h"

namespace {

// ForAll true writes from the grid's first record; false starts at the current cell, as the text
// tests show.
template <class TImporter>
void Imported(TCustomDBGridLt* Grid, const std::string& Data, bool ForAll = true)
{
    TStringStream stream(Data);
    ImportGridFromStream<TImporter>(Grid, stream, ForAll);
}

// Gives every record a name the import must overwrite, then returns to the first record so the
// cursor is not left at Eof.
void ChangeEveryName(TExchangeGrid& f)
{
    for (f.Table->First(); !f.Table->Eof(); f.Table->Next()) {
        f.Table->Edit();
        f.Name->SetAsString("changed");
        f.Table->Post();
    }
    f.Table->First();
}

// The fixture's three records as Records() prints them: FID:FNAME per line, with "-" for a null
// name. The quote, tab and backslash are characters the binary format must carry back unchanged.
const char* const kOriginal = "5:a\"b\n6:Я\t{}\\\n7:-\n";

} // namespace

TEST(GridImport, VCLDBIFReadsBackWhatWasExported)
{
    TExchangeGrid f;
    const std::string data = Exported<TDBGridLtExportAsVCLDBIF>(f.Grid);
    ChangeEveryName(f);
    // Leaves the cursor on the last record, so the check below shows that the whole-grid import
    // moved to the first.
    f.Table->Last();
    Imported<TDBGridLtImportAsVCLDBIF>(f.Grid, data);
    EXPECT_EQ(f.Records(), kOriginal);
    // The whole grid is read from its first record, which stays current.
    EXPECT_EQ(f.Fid->AsInteger(), 5);
    EXPECT_FALSE(f.Table->ControlsDisabled());

    // Into an empty table the records are appended.
    TExchangeGrid empty;
    empty.Table->First();
    // Delete down to an empty table, so every imported record has to be appended.
    while (!empty.Table->IsEmpty())
        empty.Table->Delete();
    Imported<TDBGridLtImportAsVCLDBIF>(empty.Grid, data);
    EXPECT_EQ(empty.Records(), kOriginal);
}

TEST(GridImport, AFileTheTextExporterWroteReadsBackWhole)
{
    TExchangeGrid f;
    // Without titles the file holds only data rows, and the import writes them from the first
    // record on.
    f.Grid->SetOptions(f.Grid->Options() - TDBGridOptions{dgTitles});
    // A value in the very last cell, so a read that stopped one character short would show up as a
    // wrong name.
    f.Table->Last();
    f.Table->Edit();
    f.Name->SetAsString("last");
    f.Table->Post();
    const std::string file = (std::filesystem::temp_directory_path() / "grid-export-text.txt").string();
    TDBGridLtExportAsText exporter;
    exporter.SetDBGrid(f.Grid);
    exporter.SaveToFile(file, true);
    ChangeEveryName(f);
    TDBGridLtImportAsText importer;
    importer.SetDBGrid(f.Grid);
    importer.LoadFromFile(file, true);
    std::filesystem::remove(file);
    // The tab inside a cell came back as a blank, the cells did not move,
    // and the file's last character was read.
    EXPECT_EQ(f.Records(), "5:a\"b\n6:Я {}\\\n7:last\n");
}

TEST(GridImport, TextCellsGoToTheirColumnsFromTheCurrentCell)
{
    struct TCase {
        const char* Label;
        std::string Text;
        std::string Records;
    };
    const TCase cases[] = {
        {"empty cell between tabs", "a\t\tb\r\n", "5:a\n6:Я\t{}\\\n7:-\n"},
        {"records by CR LF", "p\r\nq", "5:p\n6:q\n7:-\n"},
        {"records by LF", "p\nq\n", "5:p\n6:q\n7:-\n"},
        {"cells beyond the columns dropped", "p\tx\ty\r\nq", "5:p\n6:q\n7:-\n"},
        {"data ends at a 0 byte", std::string("p\r\nq\0r\r\ns", 10), "5:p\n6:q\n7:-\n"},
        {"appended after the last record", "p\nq\nr\ns", "5:p\n6:q\n7:r\n8:s\n"},
        {"nothing", "", kOriginal},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TExchangeGrid f;
        // From the current cell: the second column of the first record.
        f.Grid->SetSelectedIndex(f.Column(1)->Index());
        // A record the import appends gets FID RecordCount + 5: with three records, the fourth
        // becomes 8, as in "8:s".
        f.Table->SetOnNewRecord([&](TDataSet*) { f.Fid->SetAsInteger(f.Table->RecordCount() + 5); });
        // ForAll false: the text starts at the current cell, FNAME of record 5, and each line
        // moves one record down.
        Imported<TDBGridLtImportAsText>(f.Grid, c.Text, false);
        EXPECT_EQ(f.Records(), c.Records);
        // The first character of the expected records is the first record's FID, so the import
        // must end on the record it started at: '5' - '0' gives 5.
        EXPECT_EQ(f.Fid->AsInteger(), c.Records[0] - '0');
        // No record may be left in edit or insert.
        EXPECT_EQ(f.Table->State(), dsBrowse);
    }
}

TEST(GridImport, WithoutAppendingRecordsPastTheEndAreDropped)
{
    TExchangeGrid f;
    // Without append, lines past the last record have nowhere to go.
    f.Grid->SetAllowedOperations(f.Grid->AllowedOperations() - TDBGridLtAllowedOperations{alopAppendLt});
    f.Table->Last();
    f.Grid->SetSelectedIndex(f.Column(1)->Index());
    // Three lines starting at record 7: only "p" has a record to land on.
    Imported<TDBGridLtImportAsText>(f.Grid, "p\nq\nr", false);
    // The last record is written whatever brought the cursor there.
    EXPECT_EQ(f.Records(), "5:a\"b\n6:Я\t{}\\\n7:p\n");
    // The cursor stays on the record the import started at.
    EXPECT_EQ(f.Fid->AsInteger(), 7);
}

TEST(GridImport, WhileInsertingEveryRecordIsNew)
{
    TExchangeGrid f;
    // Inserting at the second record puts the table in insert state before the import.
    f.Table->Next();
    f.Table->Insert();
    // Each line, FID and name, goes into a new record; none of the three existing records is
    // overwritten.
    Imported<TDBGridLtImportAsText>(f.Grid, "1\tp\n2\tq", false);
    // The table keeps new records after the others.
    EXPECT_EQ(f.Records(), "5:a\"b\n6:Я\t{}\\\n7:-\n1:p\n2:q\n");
    EXPECT_EQ(f.Table->State(), dsBrowse);
    EXPECT_FALSE(f.Table->ControlsDisabled());
}

TEST(GridImport, MalformedDataEndsWithItsFormatError)
{
    // Every binary failure ends with this one message, whether the data is short, claims more than
    // it holds, or has an unknown tag; the huge count and length cases must end here too.
    const std::string vcldbif = "TDBGridLtImportAsVCLDBIF.ReadPrefix: Неверный формат VCLDBIF";
    // Both text cases hold a CR that is not followed by LF.
    const std::string text = "TDBGridLtImportAsText.CheckState: Неверный формат текста";
    const std::string header = "56 43 4C 44 42 49 46 01";
    struct TCase {
        const char* Label;
        bool Binary;
        std::string Data;
        std::string Message;
    };
    const TCase cases[] = {
        {"short", true, Hex("56 43 4C 44 42 49 46 01 01 00"), vcldbif},
        {"empty", true, "", vcldbif},
        {"wrong signature", true, Hex("56 43 4C 44 42 49 47 01 01 00 00 00 01 00 02 00"), vcldbif},
        {"short column list", true, Hex(header + " 02 00 00 00 01 00 01"), vcldbif},
        {"column name without its end", true, Hex(header + " 01 00 00 00 01 41 42"), vcldbif},
        {"huge column count", true, Hex(header + " FF FF FF FF 01 00"), vcldbif},
        {"short integer", true, Hex(header + " 01 00 00 00 01 00 03 05 00"), vcldbif},
        {"short string", true, Hex(header + " 01 00 00 00 01 00 05 0A 00 00 00 61 62 63"), vcldbif},
        {"huge length", true, Hex(header + " 01 00 00 00 01 00 06 F0 FF FF FF 61"), vcldbif},
        {"unknown tag", true, Hex(header + " 01 00 00 00 01 00 09 05 03 00 00 00 61 62 63 00"), vcldbif},
        {"no end tag", true, Hex(header + " 01 00 00 00 01 00 02"), vcldbif},
        {"zero columns with data", true, Hex(header + " 00 00 00 00 02 02 00"), vcldbif},
        {"lone CR", false, "1\r2", text},
        {"CR at the end", false, "1\r", text},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TExchangeGrid f;
        // Starts on the second record; whatever the import did before failing, the table must end
        // browsing with its controls enabled.
        f.Table->Next();
        try {
            if (c.Binary)
                Imported<TDBGridLtImportAsVCLDBIF>(f.Grid, c.Data);
            else
                Imported<TDBGridLtImportAsText>(f.Grid, c.Data);
            // Reached only if the import returned, and every case here must throw.
            ADD_FAILURE() << "no error";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), c.Message);
        }
        EXPECT_FALSE(f.Table->ControlsDisabled());
        EXPECT_EQ(f.Table->State(), dsBrowse);
    }
}

TEST(GridImport, ARecordBrokenOffIsCancelledAndTheRecordsBeforeItStay)
{
    const std::string vcldbif = "TDBGridLtImportAsVCLDBIF.ReadPrefix: Неверный формат VCLDBIF";
    const std::string text = "TDBGridLtImportAsText.CheckState: Неверный формат текста";
    // Two columns; the first record 1 and p whole, the second begun with 2.
    const std::string begun = "56 43 4C 44 42 49 46 01 02 00 00 00 01 00 01 00 "
                              "03 01 00 00 00 05 01 00 00 00 70 03 02 00 00 00";
    struct TCase {
        const char* Label;
        bool Binary;
        std::string Data;
        std::string Message;   // empty: no error
    };
    const TCase cases[] = {
        {"format error", true, Hex(begun + " 05 0A 00 00 00 61"), vcldbif},
        {"unknown tag", true, Hex(begun + " 09"), vcldbif},
        {"end of the data", true, Hex(begun + " 00"), ""},
        {"text format error", false, "1\tp\r\n2\tq\rx", text},
    };
    for (const TCase& c : cases) {
        for (const bool empty : {false, true}) {
            SCOPED_TRACE(std::string(c.Label) + (empty ? ", appended" : ", over the records"));
            TExchangeGrid f;
            // Each case runs once over the existing records and once on an empty table, where
            // every record is appended.
            if (empty)
                while (!f.Table->IsEmpty())
                    f.Table->Delete();
            try {
                if (c.Binary)
                    Imported<TDBGridLtImportAsVCLDBIF>(f.Grid, c.Data);
                else
                    Imported<TDBGridLtImportAsText>(f.Grid, c.Data);
                EXPECT_EQ(c.Message, "") << "no error";
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), c.Message);
            }
            EXPECT_EQ(f.Table->State(), dsBrowse);
            // The whole first record is kept and the broken second leaves nothing. Over the
            // records, record 5 becomes 1:p while 6 and 7 stay; on the empty table only 1:p
            // exists.
            EXPECT_EQ(f.Records(), empty ? "1:p\n" : "1:p\n6:Я\t{}\\\n7:-\n");
        }
    }
}

TEST(GridImport, DataCutAnywhereInTheThirdRecordKeepsTheTwoRecordsBeforeIt)
{
    const std::string vcldbif = "TDBGridLtImportAsVCLDBIF.ReadPrefix: Неверный формат VCLDBIF";
    // Two columns, records 1 p and 2 q whole, then 3 rst and the end tag.
    const std::string whole = Hex("56 43 4C 44 42 49 46 01 02 00 00 00 01 00 01 00 "
                                  "03 01 00 00 00 05 01 00 00 00 70 "
                                  "03 02 00 00 00 05 01 00 00 00 71");
    const std::string third = Hex("03 03 00 00 00 05 03 00 00 00 72 73 74");
    // Every prefix of the third record, from none of it up to all of it.
    for (std::size_t cut = 0; cut <= third.size(); ++cut) {
        for (const bool empty : {false, true}) {
            SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes" + (empty ? ", appended" : ", over the records"));
            TExchangeGrid f;
            if (empty)
                while (!f.Table->IsEmpty())
                    f.Table->Delete();
            try {
                // The end tag never follows, so every cut must fail with the format error.
                Imported<TDBGridLtImportAsVCLDBIF>(f.Grid, whole + third.substr(0, cut));
                ADD_FAILURE() << "no error";
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), vcldbif);
            }
            EXPECT_EQ(f.Table->State(), dsBrowse);
            EXPECT_FALSE(f.Table->ControlsDisabled());
            // Only the third record's last byte makes it whole; the end tag
            // is still missing.
            const std::string rest = cut == third.size() ? "3:rst\n" : (empty ? "" : "7:-\n");
            // With the third record cut short, record 7 keeps its original "7:-" when writing over
            // the records, while on the empty table nothing follows record 2.
            EXPECT_EQ(f.Records(), "1:p\n2:q\n" + rest);
        }
    }
}

TEST(GridImport, ZeroColumnsWithoutDataAndBytesAfterTheEndTagAreFine)
{
    TExchangeGrid f;
    // The version byte is not compared.
    Imported<TDBGridLtImportAsVCLDBIF>(f.Grid, Hex("56 43 4C 44 42 49 46 07 00 00 00 00 00 FF FF"));
    // Zero columns with no records, and bytes after the end, leave the table as it was.
    EXPECT_EQ(f.Records(), kOriginal);
    Imported<TDBGridLtImportAsVCLDBIF>(f.Grid, Hex("56 43 4C 44 42 49 46 01 01 00 00 00 01 41 00 "
                                                   "03 09 00 00 00 00 09 09 09"));
    // Imported over the whole grid from its first record, the value reaches only record 5's FID,
    // which becomes 9.
    EXPECT_EQ(f.Records(), "9:a\"b\n6:Я\t{}\\\n7:-\n");
    // With the second column current and ForAll false, the one-column data lands in FNAME of the
    // current record, record 9.
    f.Grid->SetSelectedIndex(f.Column(1)->Index());
    Imported<TDBGridLtImportAsVCLDBIF>(f.Grid, Hex("56 43 4C 44 42 49 46 01 01 00 00 00 01 00 "
                                                   "05 01 00 00 00 7A 00 05"), false);
    EXPECT_EQ(f.Records(), "9:z\n6:Я\t{}\\\n7:-\n");
}

TEST(GridImport, AValueThatCannotBeAssignedAsksWhetherToGoOn)
{
    struct TCase {
        const char* Label;
        int Answer;
        int Questions;
        std::string Records;
        bool Aborts;
    };
    // Three bad numbers in the first column.
    const TCase cases[] = {
        {"Yes goes on", mrYes, 3, "5:p\n6:q\n7:r\n", false},
        {"All stops asking", mrAll, 1, "5:p\n6:q\n7:r\n", false},
        {"No ends the import", mrNo, 1, "5:a\"b\n6:Я\t{}\\\n7:-\n", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TExchangeGrid f;
        // Filled in by the hook, so the checks after the import can see how often the question
        // came, and what it said.
        int questions = 0;
        unsigned flags = 0;
        std::string question;
        TApplication::SetMessageBoxHook([&](const std::string& Text, const std::string&, unsigned Flags) {
            ++questions;
            question = Text;
            flags = Flags;
            return c.Answer;
        });
        try {
            Imported<TDBGridLtImportAsText>(f.Grid, "x\tp\ny\tq\nz\tr");
            // Returning normally is right only for the answers that go on.
            EXPECT_FALSE(c.Aborts);
        } catch (const EAbort&) {
            EXPECT_TRUE(c.Aborts);
        }
        // Removed so that no later case or test inherits this hook.
        TApplication::SetMessageBoxHook(nullptr);
        EXPECT_EQ(questions, c.Questions);
        EXPECT_EQ(flags, MB_YESNOALL | MB_ICONERROR);
        // rfind from position 0 is a prefix test: the question must start with this line and end
        // with the one checked next.
        EXPECT_EQ(question.rfind("Ошибка при вставки значения:\n", 0), 0u) << question;
        EXPECT_TRUE(question.ends_with("\n\nИгнорировать ошибку?")) << question;
        // On No the test cancels the record being written, so Records() compares against the
        // originals.
        if (c.Aborts)
            f.Table->Cancel();
        EXPECT_EQ(f.Records(), c.Records);
        EXPECT_FALSE(f.Table->ControlsDisabled());
    }
}
