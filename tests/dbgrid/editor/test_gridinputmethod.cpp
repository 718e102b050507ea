// Input methods in the data grid: committed text reaches its cells, the
// in-place editor and the filter row as typed characters do, and the
// current column's ImeMode (its own, else the grid's) goes on the grid and
// its editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "dbgrid/filter/inplacefilteredit.h"
#include "platform/ui/keys.h"
#include "tests/dbgrid/core/dbgridinputtesting.h"
#include "tests/dbgrid/filter/filtergrid.h"
#include "tests/support/inputmethodevents.h"

namespace {

enum { kFid, kDelay, kName, kChannel };

TEST(GridInputMethod, CommittedTextOpensTheEditorOnTheCellAndIsInTheFieldAfterPosting)
{
    TInputStepsGrid f;
    f.Grid->SetSelectedIndex(kName);
    // The start of a composition shows the editor for what is composed.
    ComposeInputMethodText(f.Grid->Widget(), "e");
    ASSERT_TRUE(f.Grid->InplaceEditor() && f.Grid->InplaceEditor()->Visible());
    f.Grid->InplaceEditor()->SelectAll();
    CommitInputMethodText(f.KeyTarget(), QString::fromUtf8("Жé"));
    EXPECT_EQ(f.Grid->InplaceEditor()->Text(), "Жé");
    EXPECT_EQ(f.Table->State(), dsEdit);
    f.Key(VK_RETURN);
    if (f.Table->State() != dsBrowse)
        f.Table->Post();
    EXPECT_EQ(f.CurrentName(), "Жé");

    // Committed on the grid itself with the editor closed: the first
    // character opens it, the rest follow, as typed keys.
    f.Key(VK_DOWN);
    f.Grid->HideEditor();
    f.Grid->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return f.Grid->Focused(); }));
    CommitInputMethodText(f.Grid->Widget(), QString::fromUtf8("Ёé"));
    ASSERT_TRUE(f.Grid->InplaceEditor()->Visible());
    EXPECT_EQ(f.Grid->InplaceEditor()->Text(), "Ёé");
    f.Key(VK_RETURN);
    if (f.Table->State() != dsBrowse)
        f.Table->Post();
    EXPECT_EQ(f.CurrentName(), "Ёé");
}

TEST(GridInputMethod, CommittedTextFiltersThroughTheFilterRow)
{
    TFilterGrid f;
    f.AddRow(7, 700, "Café", "1");
    f.Grid->ShowFilterEditor(f.Column(kName));
    ASSERT_TRUE(f.Editor());
    f.Editor()->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return f.Editor()->Focused(); }));
    CommitInputMethodText(f.Editor()->Widget(), QString::fromUtf8("café"));
    EXPECT_EQ(f.Editor()->Text(), "café");
    f.Key(VK_RETURN);
    EXPECT_EQ(f.Fids(), (std::vector<int>{7}));
    f.Grid->ShowFilterEditor(f.Column(kName));
    f.Editor()->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return f.Editor()->Focused(); }));
    f.Editor()->SelectAll();
    CommitInputMethodText(f.Editor()->Widget(), QString::fromUtf8("Схема 4"));
    f.Key(VK_RETURN);
    EXPECT_EQ(f.Fids(), (std::vector<int>{4}));
}

TEST(GridInputMethod, TheCurrentColumnsModeGoesOnTheGridAndItsEditor)
{
    TInputStepsGrid f;
    f.Grid->SetImeMode(imClose);
    f.Grid->SetImeName("grid input");
    f.Column(kName)->SetImeMode(imDisable);
    f.Column(kName)->SetImeName("name input");
    EXPECT_EQ(f.Column(kDelay)->ImeMode(), imClose) << "a column follows the grid";
    EXPECT_TRUE(f.Column(kName)->ExplicitValues().Contains(cevImeMode));
    EXPECT_TRUE(f.Column(kName)->ExplicitValues().Contains(cevImeName));

    QWidget* grid = f.Grid->Widget();
    f.Grid->SetSelectedIndex(kName);
    EXPECT_FALSE(grid->testAttribute(Qt::WA_InputMethodEnabled));
    f.Grid->ShowEditor();
    ASSERT_TRUE(f.Grid->InplaceEditor());
    EXPECT_EQ(f.Grid->InplaceEditor()->ImeMode(), imDisable);
    EXPECT_EQ(f.Grid->InplaceEditor()->ImeName(), "name input");
    EXPECT_FALSE(f.Grid->InplaceEditor()->Widget()->testAttribute(Qt::WA_InputMethodEnabled));
    f.Grid->HideEditor();

    f.Grid->SetSelectedIndex(kDelay);   // entering the column
    EXPECT_TRUE(grid->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(grid->inputMethodHints() & Qt::ImhPreferLatin);
    EXPECT_EQ(f.Grid->InplaceEditor()->ImeMode(), imClose);
    EXPECT_EQ(f.Grid->InplaceEditor()->ImeName(), "grid input");

    // A column set to the grid's value keeps following the grid.
    f.Column(kDelay)->SetImeMode(imClose);
    EXPECT_FALSE(f.Column(kDelay)->ExplicitValues().Contains(cevImeMode));
    f.Grid->SetImeMode(imOpen);
    EXPECT_EQ(f.Column(kDelay)->ImeMode(), imOpen);
}

} // namespace
