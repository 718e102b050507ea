// Clearing and pasting over the records a selection covers, on a table
// sorted by an index on a written field and on a filtered table: a write
// that moves its record (a new place in the index, out of the filter)
// changes neither which records the walk visits nor in which order.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dbgrid/exchange/gridclipboard.h"
#include "dbgrid/exchange/gridimporttext.h"
#include "dbgrid/exchange/gridimportvcldbif.h"
#include "dbgrid/exchange/vcldbifformat.h"
#include "dbgrid/selection/dbgridselection.h"
#include "platform/rtl/streams.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tests/dbgrid/core/dbgridtesting.h"

namespace {
enum { kFid, kDelay, kName };

using TRows = std::vector<std::vector<std::string>>;

// The five steps (FID i, FDELAY i x 100, FNAME "Схема i") in three shown
// columns, sorted by FNAME or filtered to FDELAY above 150 (records 2..5).
struct TWalkGrid : TStepsGrid {
    // The records as they stood before the constructor sorted or filtered the table, so all five
    // are here whichever way the grid is set up; Changes compares against this map.
    std::map<int, std::string> Before;

    explicit TWalkGrid(bool Sorted)
    {
        Channel->SetVisible(false);
        // Taken before the index or filter is set: with the filter on, Records would see only
        // records 2..5, and a record that a write pushes out of the filter could not be told from
        // one that was never there.
        Before = Records();
        if (Sorted) {
            Table->SetIndexFieldNames("FNAME");
        } else {
            Table->SetFilter("[FDELAY] > 150");
            Table->SetFiltered(true);
        }
        // Records leaves the cursor past the last record, so the walk under test starts from the
        // first record of the sorted or filtered view.
        Table->First();
    }

    // Walks the table from its first record to Eof and keys each record by FID, so the order of
    // the walk does not matter; a null field shows as "-". An untouched record 3 gives 3 ->
    // "300:Схема 3". The cursor is left at Eof.
    std::map<int, std::string> Records() const
    {
        std::map<int, std::string> records;
        for (Table->First(); !Table->Eof(); Table->Next())
            records[Fid->AsInteger()] = (Delay->IsNull() ? "-" : Delay->AsString()) + ":" +
                                        (Name->IsNull() ? "-" : Name->AsString());
        return records;
    }

    // The records that are not as they were, by FID, with the whole table
    // in view: "3:-:- 4:110:А2", a record no longer there as "1:gone".
    std::string Changes()
    {
        // Must run after the write under test: it drops the filter and the name index, so whatever
        // the write moved, the whole table is read again in FID order.
        Table->SetFiltered(false);
        Table->SetIndexFieldNames("FID");
        const std::map<int, std::string> after = Records();
        std::map<int, std::string> changes;
        // A FID present before but not after is reported as "gone". In the sorted whole-grid
        // paste, records 1 and 2 are written over with FIDs 11 and 12, so 1 and 2 are gone and 11
        // and 12 are new.
        for (const auto& [fid, text] : Before)
            if (!after.count(fid))
                changes[fid] = "gone";
        for (const auto& [fid, text] : after)
            if (!Before.count(fid) || Before.at(fid) != text)
                changes[fid] = text;
        std::string out;
        // std::map keeps the FIDs in ascending order, and the entries are joined by single blanks.
        for (const auto& [fid, text] : changes)
            out += (out.empty() ? "" : " ") + std::to_string(fid) + ":" + text;
        return out;
    }

    // Locate makes the record current as a side effect, which the no-selection case relies on; a
    // failed locate is reported but the test goes on.
    std::string BookmarkOf(int Key) const
    {
        EXPECT_TRUE(Table->Locate("FID", Key, {}));
        return Table->Bookmark();
    }
};

// Cells are joined by tabs and rows by CR LF, with no line end after the last row and a closing 0
// byte: {{"100","А1"},{"110","А2"}} gives "100\tА1\r\n110\tА2" followed by 0.
std::string TextOf(const TRows& Rows)
{
    std::string text;
    for (const std::vector<std::string>& row : Rows) {
        if (!text.empty())
            text += "\r\n";
        for (std::size_t i = 0; i < row.size(); ++i)
            text += (i ? "\t" : "") + row[i];
    }
    return text + '\0';
}

// Every cell as a string value.
std::string VCLDBIFOf(const TRows& Rows)
{
    // Low byte first: 2 is written as the bytes 02 00 00 00.
    const auto put32 = [](std::string& Out, uint32_t Value) {
        for (int i = 0; i < 4; ++i)
            Out += static_cast<char>((Value >> (8 * i)) & 0xFF);
    };
    std::string data(VCLDBIF::kSignature, VCLDBIF::kSignatureSize);
    data += static_cast<char>(VCLDBIF::kVersion);
    // Taken from the first row, so Rows must not be empty, and every row is written as if it had
    // that many cells.
    const auto columns = static_cast<uint32_t>(Rows.front().size());
    put32(data, columns);
    // Each column gets the same two-byte entry.
    for (uint32_t i = 0; i < columns; ++i)
        data += std::string("\1\0", 2);
    for (const std::vector<std::string>& row : Rows)
        for (const std::string& cell : row) {
            // Each cell is a string tag, its byte length as a 32-bit number, then its bytes with
            // no terminator.
            data += static_cast<char>(VCLDBIF::tagString);
            put32(data, static_cast<uint32_t>(cell.size()));
            data += cell;
        }
    return data + static_cast<char>(VCLDBIF::tagEnd);
}

enum class TWrite { Clear, PasteText, PasteVCLDBIF };

// Clear ignores Rows. Both pastes feed their bytes through the same stream import, and ForAll
// picks the whole grid instead of the selection or the current cell.
void Write(TWalkGrid& f, TWrite How, bool ForAll, const TRows& Rows)
{
    switch (How) {
    case TWrite::Clear: ClearGridSelection(f.Grid, ForAll); break;
    case TWrite::PasteText: {
        TStringStream stream(TextOf(Rows));
        ImportGridFromStream<TDBGridLtImportAsText>(f.Grid, stream, ForAll);
        break;
    }
    case TWrite::PasteVCLDBIF: {
        TStringStream stream(VCLDBIFOf(Rows));
        ImportGridFromStream<TDBGridLtImportAsVCLDBIF>(f.Grid, stream, ForAll);
        break;
    }
    }
}

const char* WriteName(TWrite How)
{
    switch (How) {
    case TWrite::Clear: return "clear";
    case TWrite::PasteText: return "paste text";
    default: return "paste VCLDBIF";
    }
}

} // namespace

TEST(GridExchangeWalks, EveryTargetGetsItsValueAndNoOtherRecordChanges)
{
    // Names that sort before "Схема", delays that fall out of the filter.
    const TRows twoRows{{"100", "А1"}, {"110", "А2"}};
    const TRows threeRows{{"100", "А1"}, {"110", "А2"}, {"120", "А3"}};
    const struct {
        const char* Label;
        std::function<void(TWalkGrid&)> Select;
        bool ForAll;
        TRows Pasted;
        // Expected Changes() after a clear or a paste, for the sorted and for the filtered table;
        // "" means nothing changed.
        const char* ClearedSorted;
        const char* ClearedFiltered;
        const char* PastedSorted;
        const char* PastedFiltered;
    } cases[] = {
        {"rectangle of records 3 and 4",
         [](TWalkGrid& f) {
             // Anchors at record 3's delay cell; the second call, passing true, stretches the
             // rectangle to record 4's name cell. Writing "А1" moves record 3 to the top of the
             // name index, or writing 100 drops it out of the filter, yet record 4 must still be
             // written next.
             f.Grid->Selection()->Rect()->Select(kDelay, f.BookmarkOf(3), false);
             f.Grid->Selection()->Rect()->Select(kName, f.BookmarkOf(4), true);
         },
         false, twoRows, "3:-:- 4:-:-", "3:-:- 4:-:-", "3:100:А1 4:110:А2", "3:100:А1 4:110:А2"},
        {"rectangle of the last two records",
         [](TWalkGrid& f) {
             f.Grid->Selection()->Rect()->Select(kDelay, f.BookmarkOf(4), false);
             f.Grid->Selection()->Rect()->Select(kName, f.BookmarkOf(5), true);
         },
         false, twoRows, "4:-:- 5:-:-", "4:-:- 5:-:-", "4:100:А1 5:110:А2", "4:100:А1 5:110:А2"},
        {"columns",
         [](TWalkGrid& f) {
             // Both data columns. Clearing them writes nulls to every record in view: all five
             // when sorted, only 2..5 when filtered. A paste of three rows fills the first three
             // in view: 1..3 by name, or 2..4 under the filter.
             f.Grid->Selection()->ColumnList()->SelectColumn(f.Column(kDelay), false);
             f.Grid->Selection()->ColumnList()->SelectColumn(f.Column(kName), true);
         },
         false, threeRows, "1:-:- 2:-:- 3:-:- 4:-:- 5:-:-", "2:-:- 3:-:- 4:-:- 5:-:-",
         "1:100:А1 2:110:А2 3:120:А3", "2:100:А1 3:110:А2 4:120:А3"},
        {"whole grid", [](TWalkGrid&) {}, true, {{"11", "100", "А1"}, {"12", "110", "А2"}},
         "1:gone 2:gone 3:gone 4:gone 5:gone", "2:gone 3:gone 4:gone 5:gone",
         "1:gone 2:gone 11:100:А1 12:110:А2", "2:gone 3:gone 11:100:А1 12:110:А2"},
        {"no selection, from record 3",
         [](TWalkGrid& f) {
             // Only to make record 3 current. With no selection, a clear changes nothing and a
             // paste starts at this record's delay cell.
             f.BookmarkOf(3);
             f.Grid->SetSelectedIndex(kDelay);
         },
         false, twoRows, "", "", "3:100:А1 4:110:А2", "3:100:А1 4:110:А2"},
    };
    // Clearing asks for confirmation; the hook answers OK without showing a dialog, and it is
    // removed after the loop.
    TApplication::SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return IDOK; });
    for (const auto& c : cases)
        for (const bool sorted : {true, false})
            for (const TWrite how : {TWrite::Clear, TWrite::PasteText, TWrite::PasteVCLDBIF}) {
                SCOPED_TRACE(std::string(c.Label) + (sorted ? ", sorted, " : ", filtered, ") + WriteName(how));
                // A fresh table for each combination, since every write changes the data.
                TWalkGrid f(sorted);
                c.Select(f);
                Write(f, how, c.ForAll, c.Pasted);
                // The write must leave the table's controls enabled again.
                EXPECT_FALSE(f.Table->ControlsDisabled());
                const char* expected = how == TWrite::Clear ? (sorted ? c.ClearedSorted : c.ClearedFiltered)
                                                            : (sorted ? c.PastedSorted : c.PastedFiltered);
                EXPECT_EQ(f.Changes(), expected);
            }
    TApplication::SetMessageBoxHook(nullptr);
}
