// The filter row's lists: which cells drop one down, the values and special
// items they offer, what choosing a special item does, the list's size kept
// per column, and filters through list and lookup keys.
#include <gtest/gtest.h>

#include "dbcontrols/popuplistboxlt.h"
#include "dbcontrols/sizegriplt.h"
#include "dbgrid/core/gridlibrarysetup.h"
#include "dbgrid/core/gridstylelt.h"
#include "dbgrid/filter/columnfilterlt.h"
#include "dbgrid/filter/griddataservice.h"
#include "dbgrid/filter/inplacefilteredit.h"
#include "tests/dbgrid/core/lookupgrid.h"
#include "tests/dbgrid/core/memtreedataset.h"

namespace {
// Extends TLookupGrid with a visible filter row. The FSCHEME filter takes its list from
// SchemesSource, showing FNAME and filtering by FID. The grid gets the focus before any filter
// editor is shown.
struct TListsGrid : TLookupGrid {
    TListsGrid()
    {
        Grid->STFilter()->SetVisible(true);
        // The programme's own scheme number, chosen by the scheme's name.
        TSTColumnFilterLt* scheme = Column("FSCHEME")->STFilter();
        scheme->SetListSource(SchemesSource);
        scheme->SetListField("FNAME");
        scheme->SetKeyField("FID");
        Grid->SetFocus();
    }

    TInplaceFilterEditLt* Editor() const { return Grid->FilterEditor(); }

    // Drops the list of the column's filter cell down.
    TPopupListboxLt* DropDown(const std::string& FieldName)
    {
        // The editor is moved over the column's cell before DropDown, because the list it fills
        // belongs to the column under the editor.
        Grid->ShowFilterEditor(Column(FieldName));
        Editor()->DropDown();
        return Editor()->PopupList();
    }

    void Choose(const std::string& Item)
    {
        TStrings* items = Editor()->Items();
        // Picks the item by its exact text among the editor's items, then closes the list with
        // true, which takes the pick as a choice.
        Editor()->PopupList()->SetItemIndex(items->IndexOf(Item));
        Editor()->CloseUp(true);
    }

    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < Editor()->Items()->Count(); ++i)
            items.push_back(Editor()->Items()->Strings(i));
        return items;
    }
};

TEST(FilterLists, OnlyCellsWithAListSourceDropOneDown)
{
    TListsGrid f;
    EXPECT_TRUE(f.Column("FSCHEME")->STFilter()->HasDropDown());
    // FID has no list source of its own, and the fixture's client table offers no distinct values,
    // so its cell gets no button.
    EXPECT_FALSE(f.Column("FID")->STFilter()->HasDropDown()) << "a client table gives no value lists";
    f.Grid->ShowFilterEditor(f.Column("FID"));
    EXPECT_FALSE(f.Editor()->EditButton()->Visible());
    f.Grid->ShowFilterEditor(f.Column("FSCHEME"));
    EXPECT_TRUE(f.Editor()->EditButton()->Visible());
    EXPECT_TRUE(f.Editor()->DropDownBox()->Sizable());
}

TEST(FilterLists, OfferTheListValuesThenTheSpecialItems)
{
    TListsGrid f;
    f.DropDown("FSCHEME");
    // The names come sorted by text, unlike ListValues, which keeps the table's key order (see the
    // last test). The four special items follow them.
    EXPECT_EQ(f.Items(), (std::vector<std::string>{"Вторая", "Первая", "Третья", "(Пустые)", "(Не пустые)", "(Все)",
                                                   "(Очистить фильтр)"}));
    f.Editor()->CloseUp(false);
    // A title button together with dghAutoSortMarking adds three items: a separator at index 7 and
    // two sort items. That makes 7 + 3 = 10, with ascending sort last.
    f.Column("FSCHEME")->Title()->SetTitleButton(true);
    f.Grid->SetOptionsLt(f.Grid->OptionsLt() + TDBGridLtOptions{dghAutoSortMarking});
    f.DropDown("FSCHEME");
    EXPECT_EQ(f.Items().size(), 10u);
    EXPECT_EQ(f.Items().back(), "(Сортировка по возрастанию)");
    EXPECT_EQ(f.Editor()->SpecialItem(7), fsiSeparatorLt);
}

TEST(FilterLists, SpecialItemsSetTheTextOrAct)
{
    TListsGrid f;
    f.DropDown("FSCHEME");
    // Choosing a special item writes a filter text and closes the list; nothing is filtered until
    // ApplyFilter. "=Null" then leaves record 3, whose scheme is empty.
    f.Choose("(Пустые)");
    EXPECT_EQ(f.Editor()->Text(), "=Null");
    EXPECT_FALSE(f.Editor()->ListVisible());
    f.Grid->ApplyFilter();
    EXPECT_EQ(f.Ids(), (std::vector<int>{3}));
    f.DropDown("FSCHEME");
    f.Choose("(Не пустые)");
    EXPECT_EQ(f.Editor()->Text(), "<>Null");
    f.DropDown("FSCHEME");
    f.Choose("(Все)");
    EXPECT_EQ(f.Editor()->Text(), "");
    f.DropDown("FSCHEME");
    f.Choose("Вторая");
    EXPECT_EQ(f.Editor()->Text(), "Вторая") << "a value is taken as typed";
    f.Grid->ApplyFilter();
    EXPECT_EQ(f.Ids(), (std::vector<int>{2, 4}));
    // The cell shows the key the chosen name stands for, not the name.
    EXPECT_EQ(f.Column("FSCHEME")->STFilter()->DisplayFilterText(), "2") << "the key the name stands for";
    f.Grid->ShowFilterEditor(f.Column("FID"));
    f.Editor()->SetText("<4");
    // Both columns' filters hold together: scheme 2 keeps records 2 and 4, and "<4" on FID leaves
    // 2.
    f.Grid->ApplyFilter();
    EXPECT_EQ(f.Ids(), (std::vector<int>{2}));

    f.DropDown("FSCHEME");
    // The clear item empties every column's filter, not just FSCHEME's, closes the editor and
    // applies the result at once.
    f.Choose("(Очистить фильтр)");
    EXPECT_FALSE(f.Grid->FilterEditMode());
    EXPECT_EQ(f.Column("FSCHEME")->STFilter()->FilterText(), "");
    EXPECT_EQ(f.Column("FID")->STFilter()->FilterText(), "");
    EXPECT_EQ(f.Ids(), (std::vector<int>{1, 2, 3, 4})) << "applied at once";
}

TEST(FilterLists, TheStyleMayApplyAChoiceAtOnce)
{
    TListsGrid f;
    // The style object is shared by grids, so the option is switched off again before the checks.
    DefaultGridStyle()->SetFilterApplyOnCloseUp(true);
    f.DropDown("FSCHEME");
    f.Choose("Первая");
    const std::vector<int> byValue = f.Ids();
    f.DropDown("FSCHEME");
    f.Choose("(Пустые)");
    const std::vector<int> byEmpty = f.Ids();
    f.DropDown("FSCHEME");
    // Closing without a choice keeps the filter already applied, which is record 3 from the
    // empty-scheme pick.
    f.Editor()->CloseUp(false);
    const std::vector<int> afterCancel = f.Ids();
    DefaultGridStyle()->SetFilterApplyOnCloseUp(false);
    EXPECT_EQ(byValue, (std::vector<int>{1}));
    EXPECT_EQ(byEmpty, (std::vector<int>{3}));
    EXPECT_EQ(afterCancel, (std::vector<int>{3})) << "a closed list without a choice applies nothing";
    f.DropDown("FSCHEME");
    f.Choose("(Все)");
    EXPECT_EQ(f.Ids(), (std::vector<int>{3})) << "without the style the choice waits for Enter";
}

TEST(FilterLists, SortItemsMarkTheColumnAndSort)
{
    TListsGrid f;
    std::vector<TCustomDBGridLt*> sorted;
    // The hook records each grid the data service is asked to sort. It is removed before the
    // checks so later tests sort normally.
    DBGridLtDataService().SetOnSortGrid([&](TCustomDBGridLt* Grid) { sorted.push_back(Grid); });
    f.Grid->SetOptionsLt(f.Grid->OptionsLt() + TDBGridLtOptions{dghAutoSortMarking});
    f.Column("FSCHEME")->Title()->SetTitleButton(true);
    // FID is marked ascending first, so the test can see that sorting by FSCHEME clears FID's
    // marker and leaves one column marked.
    f.Column("FID")->Title()->SetSortMarker(smUpLt);
    f.DropDown("FSCHEME");
    f.Choose("(Сортировка по убыванию)");
    EXPECT_EQ(f.Column("FSCHEME")->Title()->SortMarker(), smDownLt);
    EXPECT_EQ(f.Column("FID")->Title()->SortMarker(), smNoneLt);
    f.DropDown("FSCHEME");
    f.Choose("(Сортировка по возрастанию)");
    DBGridLtDataService().SetOnSortGrid(nullptr);
    EXPECT_EQ(f.Column("FSCHEME")->Title()->SortMarker(), smUpLt);
    // Two sort picks give two calls, each with this grid.
    EXPECT_EQ(sorted, (std::vector<TCustomDBGridLt*>{f.Grid, f.Grid}));
    EXPECT_EQ(f.Editor()->Text(), "") << "a sort item is not a filter";
}

TEST(FilterLists, AResizedListKeepsItsSizeInItsColumn)
{
    TListsGrid f;
    TSTColumnFilterLt* name = f.Column("FSCHEMENAME")->STFilter();
    // FSCHEMENAME gets the same list source so that it drops a list too, showing that sizes are
    // kept per column.
    name->SetListSource(f.SchemesSource);
    f.DropDown("FSCHEME");
    EXPECT_EQ(f.Editor()->DropDownBox()->Width(), 100) << "a fresh list";
    EXPECT_EQ(f.Editor()->DropDownBox()->Rows(), 17);
    TPopupListboxLt* list = f.Editor()->PopupList();
    list->SetWidth(160);
    list->SetRowCount(5);
    // Calls the grip's parent-resized handler directly, with the grip as its sender. After the
    // list closes, FSCHEME's filter holds width 160 and 5 rows, while FSCHEMENAME still opens at
    // the default 100.
    list->SizeGrip()->OnParentResized()(list->SizeGrip());
    f.Editor()->CloseUp(false);
    EXPECT_EQ(f.Column("FSCHEME")->STFilter()->DropDownWidth(), 160);
    EXPECT_EQ(f.Column("FSCHEME")->STFilter()->DropDownRows(), 5);

    f.DropDown("FSCHEMENAME");
    EXPECT_EQ(f.Editor()->DropDownBox()->Width(), 100) << "another column's list";
    f.Editor()->CloseUp(false);
    f.DropDown("FSCHEME");
    EXPECT_EQ(f.Editor()->DropDownBox()->Width(), 160);
    EXPECT_EQ(f.Editor()->DropDownBox()->Rows(), 5);
    EXPECT_EQ(f.Editor()->PopupList()->Width(), 160);
}

TEST(FilterLists, ALookupColumnFiltersByTheKeyOfTheTypedName)
{
    TListsGrid f;
    TSTColumnFilterLt* filter = f.Column("FSCHEMENAME")->STFilter();
    // No list source is set here: the lookup column takes its target field, key field, list field
    // and dataset from its lookup.
    EXPECT_EQ(filter->TargetFieldName(), "FSCHEME");
    EXPECT_EQ(filter->FilterKeyField(), "FID");
    EXPECT_EQ(filter->FilterListField(), "FNAME");
    EXPECT_EQ(filter->FilterListDataSet(), f.Schemes);
    filter->SetFilterText("Вторая");
    // The typed name is turned into its key, 2, and the condition becomes IN over the keys found.
    EXPECT_EQ(filter->FilterKeys().AsInteger(), 2);
    EXPECT_EQ(filter->ParsedExpression().Operator1, foInLt);
    f.Grid->ApplyFilter();
    EXPECT_EQ(f.Ids(), (std::vector<int>{2, 4}));
    filter->SetFilterText("Нет такой");
    EXPECT_TRUE(filter->FilterKeys().IsNull());
    // A name with no key becomes an IS NULL condition, so only record 3, with no scheme, passes.
    EXPECT_EQ(filter->ParsedExpression().Operator1, foIsNullLt);
    f.Grid->ApplyFilter();
    EXPECT_EQ(f.Ids(), (std::vector<int>{3})) << "a name not in the list filters for a null key";
    filter->SetFilterText("<>Null");
    f.Grid->ApplyFilter();
    EXPECT_EQ(f.Ids(), (std::vector<int>{1, 2, 4}));
}

TEST(FilterLists, AListSourceReadsItsValuesAndKeysWhenItOpens)
{
    TListsGrid f;
    TSTColumnFilterLt* filter = f.Column("FID")->STFilter();
    filter->SetListField("FNAME");
    filter->SetKeyField("FID");
    auto* source = new TDataSource(f.Form.get());
    filter->SetListSource(source);
    // With no dataset behind the source, the lists stay empty. Attaching the dataset reads them in
    // the table's order.
    EXPECT_EQ(filter->ListValues()->Count(), 0);
    f.Schemes->Last();
    source->SetDataSet(f.Schemes);
    EXPECT_EQ(filter->ListValues()->CommaText(), "Первая,Вторая,Третья");
    EXPECT_EQ(filter->ListKeys()->CommaText(), "1,2,3");
    // The cursor was put on the last record before the read, and after the read it stands on
    // record 1.
    EXPECT_EQ(f.Schemes->RecNo(), 1);
}
} // namespace

namespace {
// A grid of cities over an in-memory table shown as a tree (five roots), with
// its filter row.
struct TMemTableGrid {
    std::unique_ptr<TForm> Form;
    TMemTreeDataSet* Table = nullptr;
    TField* City = nullptr;
    TDBGridLt* Grid = nullptr;

    TMemTableGrid()
    {
        TestApplication();
        Form = std::make_unique<TForm>(nullptr);
        Table = new TMemTreeDataSet(Form.get());
        // Field definitions go in before Open. The five cities hold one value repeated exactly and
        // one repeated in another case.
        Table->FieldDefs().push_back({"FID", ftInteger});
        Table->FieldDefs().push_back({"FCITY", ftString, 20});
        int id = 1;
        for (const char* city : {"Тверь", "Омск", "тверь", "Казань", "Омск"})
            Table->AddNode(1, {Variant(id++), Variant(city)});
        Table->Open();
        City = Table->FieldByName("FCITY");
        auto* source = new TDataSource(Form.get());
        source->SetDataSet(Table);
        Grid = new TDBGridLt(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetBorderStyle(bsNone);
        Grid->SetBounds(0, 0, 300, 200);
        Grid->SetDataSource(source);
        Grid->STFilter()->SetVisible(true);
        ShowForm(*Form, 320, 220);
    }
};
} // namespace

TEST(FilterLists, AnInMemoryTableOffersTheColumnsDistinctValuesThenTheSpecialItems)
{
    TMemTableGrid f;
    TColumnLt* city = f.Grid->Columns()->Items(1);
    ASSERT_TRUE(city->STFilter()->HasDropDown());
    // Record 4 is made current before the list is read, to show that reading the distinct values
    // leaves the cursor there.
    f.Table->SetRecNo(4);
    f.Grid->ShowFilterEditor(city);
    TInplaceFilterEditLt* editor = f.Grid->FilterEditor();
    EXPECT_TRUE(editor->EditButton()->Visible());
    editor->DropDown();
    std::vector<std::string> items;
    for (int i = 0; i < editor->Items()->Count(); ++i)
        items.push_back(editor->Items()->Strings(i));
    // Equal values in another case show once.
    EXPECT_EQ(items, (std::vector<std::string>{"Казань", "Омск", "Тверь", "(Пустые)", "(Не пустые)", "(Все)",
                                               "(Очистить фильтр)"}));
    EXPECT_EQ(f.Table->RecNo(), 4) << "reading the values left the current record alone";
    EXPECT_EQ(f.City->AsString(), "Казань");

    // A value chosen goes into the cell's text.
    editor->PopupList()->SetItemIndex(1);
    editor->CloseUp(true);
    EXPECT_EQ(editor->Text(), "Омск");
}
