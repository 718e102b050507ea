// A control's BiDiMode: followed from the parent while ParentBiDiMode,
// what it means with the system's bidirectional answer on and off, and how
// descriptions store it.
#include <gtest/gtest.h>

#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"
#include "platform/ui/bidimode.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "tests/platform/ui/controltesting.h"

TEST(BiDiMode, ChildrenFollowTheirParentUntilTheyGetAModeOfTheirOwn)
{
    TestApplication();
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* edit = new TEdit(&form);
    // The form's mode is set before the edit is parented, so the edit takes it up at SetParent
    // through the panel.
    form.SetBiDiMode(bdRightToLeft);
    edit->SetParent(panel);
    EXPECT_FALSE(form.ParentBiDiMode());
    EXPECT_EQ(panel->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(edit->BiDiMode(), bdRightToLeft) << "taken when parented";

    // Setting a mode clears ParentBiDiMode.
    edit->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_FALSE(edit->ParentBiDiMode());
    form.SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(panel->BiDiMode(), bdLeftToRight);
    EXPECT_EQ(edit->BiDiMode(), bdRightToLeftReadingOnly) << "a mode of its own stays";

    // Turning ParentBiDiMode back on takes the parent's current mode at once.
    edit->SetParentBiDiMode(true);
    EXPECT_EQ(edit->BiDiMode(), bdLeftToRight);
    form.SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_EQ(edit->BiDiMode(), bdRightToLeftNoAlign) << "passed down through the panel";
}

TEST(BiDiMode, WhatAModeMeansDependsOnTheSystemsAnswer)
{
    TestApplication();
    struct TCase {
        TBiDiMode Mode;
        bool Reading, Alignment, ScrollBar;
    };
    const TCase cases[] = {{bdLeftToRight, false, false, false},
                           {bdRightToLeft, true, true, true},
                           {bdRightToLeftNoAlign, true, false, true},
                           {bdRightToLeftReadingOnly, true, false, false}};
    TPanel panel(nullptr);
    // Each TForcedBiDiSystem holds the system's answer for its own scope. With the answer off,
    // every mode acts as left-to-right.
    for (const bool system : {false, true}) {
        const TForcedBiDiSystem answer(system);
        EXPECT_EQ(BiDiSystem(), system);
        for (const TCase& c : cases) {
            SCOPED_TRACE(EnumInfoOf<TBiDiMode>().NameOf(c.Mode) + (system ? " on" : " off"));
            panel.SetBiDiMode(c.Mode);
            EXPECT_EQ(panel.UseRightToLeftReading(), system && c.Reading);
            EXPECT_EQ(panel.IsRightToLeft(), system && c.Reading);
            EXPECT_EQ(panel.UseRightToLeftAlignment(), system && c.Alignment);
            EXPECT_EQ(panel.UseRightToLeftScrollBar(), system && c.ScrollBar);
        }
    }
}

TEST(BiDiMode, TheForcedAnswerGoesBackWhenItsHolderEnds)
{
    // Holders nest: each one restores the value it replaced when it ends, so the original comes
    // back after the outer holder ends.
    const bool before = BiDiSystem();
    {
        const TForcedBiDiSystem outer(!before);
        {
            const TForcedBiDiSystem inner(before);
            EXPECT_EQ(BiDiSystem(), before);
        }
        EXPECT_EQ(BiDiSystem(), !before);
    }
    EXPECT_EQ(BiDiSystem(), before);
}

TEST(BiDiMode, DescriptionsStoreAModeOnlyWhereItIsTheControlsOwn)
{
    TestApplication();
    constexpr const char* kText = R"(object Form: TForm
  BiDiMode = bdRightToLeft
  object Panel: TPanel
    object Edit: TEdit
      BiDiMode = bdLeftToRight
      ParentBiDiMode = False
    end
  end
end
)";
    TForm form(nullptr);
    ReadComponentFromText(form, kText, "Form");
    // The children are found by the names given in the description.
    auto* panel = dynamic_cast<TPanel*>(form.FindComponent("Panel"));
    auto* edit = dynamic_cast<TEdit*>(form.FindComponent("Edit"));
    ASSERT_TRUE(panel && edit);
    EXPECT_EQ(form.BiDiMode(), bdRightToLeft);
    EXPECT_TRUE(panel->ParentBiDiMode());
    EXPECT_EQ(panel->BiDiMode(), bdRightToLeft);
    EXPECT_FALSE(edit->ParentBiDiMode());
    EXPECT_EQ(edit->BiDiMode(), bdLeftToRight);

    const std::string written = WriteComponentToText(form);
    // The form's own mode is written. The edit writes ParentBiDiMode = False after its mode. The
    // panel follows its parent, so no mode is stored for it.
    EXPECT_NE(written.find("  BiDiMode = bdRightToLeft\n"), std::string::npos) << written;
    EXPECT_NE(written.find("      BiDiMode = bdLeftToRight\n      ParentBiDiMode = False\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("object Panel: TPanel\n    BiDiMode"), std::string::npos) << "the panel follows";
}
