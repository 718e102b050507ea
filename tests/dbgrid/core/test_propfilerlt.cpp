// The form's storage interceptor: stored placement scaled from the stored
// pixels per inch to the screen's, the active control, and a screen-centred
// form keeping a stored position.
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "dbgrid/core/propfilerlt.h"
#include "platform/rtl/classbuilder.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "tests/platform/ui/controltesting.h"

// The cases pin down ScaleStoredValue as Value × Screen ÷ Stored, rounded to the nearest whole
// number. For example, 400 × 120 ÷ 96 = 500, −10 × 192 ÷ 96 = −20, and 101 × 96 ÷ 192 = 50.5,
// which rounds to 51. A stored resolution of zero or below returns Value unchanged.
TEST(ScaleStoredValue, ScalesByTheResolutionsAndSkipsAMissingOne)
{
    struct TCase {
        int Value, Stored, Screen, Expected;
    };
    const TCase cases[] = {
        {400, 96, 120, 500}, {75, 96, 96, 75}, {-10, 96, 192, -20}, {101, 192, 96, 51},
        {400, 0, 120, 400},  {400, -96, 120, 400},
    };
    for (const TCase& c : cases) {
        // The trace names the value and the stored resolution, so a failure can be traced to its
        // row among the cases.
        SCOPED_TRACE(std::to_string(c.Value) + " at " + std::to_string(c.Stored));
        EXPECT_EQ(ScaleStoredValue(c.Value, c.Stored, c.Screen), c.Expected);
    }
}

namespace {

// The form interceptor is registered when the library loads.
struct FormInterceptor : ::testing::Test {
    // Builds the test application first, so that Screen and the registered interceptors exist
    // before any form is made.
    FormInterceptor() { TestApplication(); }
};

// Overrides nothing. It exists only so the test can tell, by its class info, which interceptor
// CreatePropertyInterceptor chose for a form.
class TPlainFormInterceptor : public TStoragePropertyInterceptor {
    LT_CLASS(TPlainFormInterceptor)
public:
    using TStoragePropertyInterceptor::TStoragePropertyInterceptor;
};

// The properties must be whole lines with a two-space indent and a trailing newline. The child
// edit edtName gives ActiveControl a name to resolve, and its properties are indented by four
// spaces.
std::string FormText(const std::string& Properties)
{
    return "object frmStored: TForm\n" + Properties +
           "  object edtName: TEdit\n    Left = 8\n    Top = 8\n    Width = 100\n    Height = 21\n  end\nend\n";
}

} // namespace

LT_IMPLEMENT_CLASS(TPlainFormInterceptor, TStoragePropertyInterceptor) {}

TEST_F(FormInterceptor, IsRegisteredForFormsAndALaterRegistrationReplacesIt)
{
    TForm form(nullptr);
    // Returns the class info of the interceptor created for the form, or nullptr when none is
    // created.
    const auto classOf = [&] {
        const auto interceptor = CreatePropertyInterceptor(&form);
        return interceptor ? &interceptor->ClassType() : nullptr;
    };
    EXPECT_EQ(classOf(), &TFormStoragePropertyInterceptor::StaticClassInfo());
    // Registering another interceptor for TCustomForm replaces the one chosen at load time.
    RegisterPropertyInterceptor<TCustomForm, TPlainFormInterceptor>();
    EXPECT_EQ(classOf(), &TPlainFormInterceptor::StaticClassInfo());
    // Removing a pair that is not registered changes nothing.
    UnregisterPropertyInterceptor<TCustomForm, TFormStoragePropertyInterceptor>();
    EXPECT_EQ(classOf(), &TPlainFormInterceptor::StaticClassInfo());
    // Registering the form interceptor again both checks replacement back and leaves the
    // process-wide registration as the later tests expect it.
    RegisterPropertyInterceptor<TCustomForm, TFormStoragePropertyInterceptor>();
    EXPECT_EQ(classOf(), &TFormStoragePropertyInterceptor::StaticClassInfo());
}

TEST_F(FormInterceptor, RestoresTheStoredPlacementAtTheScreensResolution)
{
    // The placement is stored at twice the screen resolution, so every value halves: Left 100→50,
    // Top 60→30, Width 400→200, Height 300→150. That gives the rect {50, 30, 50+200, 30+150}.
    const int screen = Screen->PixelsPerInch();
    TForm form(nullptr);
    ReadComponentFromText(form,
                          FormText("  Left = 100\n  Top = 60\n  Width = 400\n  Height = 300\n  PixelsPerInch = " +
                                   std::to_string(2 * screen) +
                                   "\n  Position = poScreenCenter\n  ActiveControl = edtName\n"),
                          "stored");
    EXPECT_EQ(form.BoundsRect(), (TRect{50, 30, 250, 180}));
    // Because a Left and Top were stored, the stored poScreenCenter gives way to poDesigned,
    // keeping the restored position.
    EXPECT_EQ(form.Position(), poDesigned);
    // ActiveControl is stored by name and resolves to the child component of that name.
    EXPECT_EQ(form.ActiveControl(), form.FindComponent("edtName"));
}

TEST_F(FormInterceptor, LeavesWhatWasNotStoredAlone)
{
    struct TCase {
        std::string Properties;
        TPosition Position;
    };
    const TCase cases[] = {
        // No resolution stored: no scaling.
        {"  Left = 100\n  Top = 60\n  Width = 400\n  Height = 300\n  PixelsPerInch = 0\n  Position = poDesktopCenter\n",
         poDesigned},
        // Only a size: the form stays centred.
        {"  Width = 400\n  Height = 300\n  Position = poScreenCenter\n", poScreenCenter},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Properties);
        TForm form(nullptr);
        // A fresh form's left edge, which the centred case must keep since no Left was stored.
        const TRect before = form.BoundsRect();
        ReadComponentFromText(form, FormText(c.Properties), "stored");
        EXPECT_EQ(form.Width(), 400);
        EXPECT_EQ(form.Height(), 300);
        // Only the first case stores a Left (100), and with PixelsPerInch = 0 it is read unscaled.
        EXPECT_EQ(form.Left(), c.Position == poDesigned ? 100 : before.Left);
        EXPECT_EQ(form.Position(), c.Position);
    }

    // A client size stored without Width and Height is not overwritten.
    TForm form(nullptr);
    // With no Width or Height stored, nothing is scaled over the stored client size.
    ReadComponentFromText(form, FormText("  Left = 10\n  ClientWidth = 333\n  ClientHeight = 222\n"), "stored");
    EXPECT_EQ(form.ClientWidth(), 333);
    EXPECT_EQ(form.ClientHeight(), 222);
    EXPECT_EQ(form.Left(), 10);
}

TEST_F(FormInterceptor, WhatIsWrittenReadsBackAsTheSameForm)
{
    struct TCase {
        std::string Properties;
        TPosition Position;
        bool PositionWritten;
    };
    const TCase cases[] = {
        // A centred form is placed when shown: no position to store.
        {"  Position = poScreenCenter\n", poScreenCenter, false},
        {"  Width = 400\n  Height = 300\n  Position = poDesktopCenter\n", poDesktopCenter, false},
        // A stored position makes it a designed form, written with it.
        {"  Left = 100\n  Top = 60\n  Position = poScreenCenter\n", poDesigned, true},
        {"  Left = 100\n  Top = 60\n", poDesigned, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Properties);
        TForm form(nullptr);
        ReadComponentFromText(form, FormText(c.Properties), "stored");
        const std::string written = WriteComponentToText(form);
        SCOPED_TRACE(written);
        // The two-space indent matches only the form's own Left and Top. The edit's lines carry
        // four spaces, so they never count.
        EXPECT_EQ(written.find("\n  Left = ") != std::string::npos, c.PositionWritten);
        EXPECT_EQ(written.find("\n  Top = ") != std::string::npos, c.PositionWritten);

        TForm again(nullptr);
        ReadComponentFromText(again, written, "written");
        EXPECT_EQ(again.Position(), c.Position);
        // Reading the written text must give the same bounds, and writing it again must give
        // identical text.
        EXPECT_EQ(again.BoundsRect(), form.BoundsRect());
        EXPECT_EQ(WriteComponentToText(again), written);
    }
}

TEST_F(FormInterceptor, AMaximisedFormIsStoredWithItsNormalPlacementAndRestoredMaximised)
{
    TForm form(nullptr);
    ReadComponentFromText(form, FormText("  Left = 100\n  Top = 60\n  Width = 400\n  Height = 300\n"), "stored");
    form.Show();
    form.SetWindowState(wsMaximized);
    ASSERT_EQ(form.WindowState(), wsMaximized);
    // Maximising happens asynchronously in the window system, so this waits up to five seconds for
    // the window to grow past its normal 400 pixels.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Widget()->width() > 400; }, 5000)) << "the window grew";
    const std::string written = WriteComponentToText(form);
    SCOPED_TRACE(written);
    // The written placement is the normal one (100, 60, 400, 300), not the maximised size,
    // together with the state.
    for (const char* line : {"\n  Left = 100\n", "\n  Top = 60\n", "\n  Width = 400\n", "\n  Height = 300\n",
                             "\n  WindowState = wsMaximized\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line;

    // Read again (at another resolution), the form is maximised with the
    // normal placement scaled.
    TForm again(nullptr);
    std::string twice = written;
    // Inserts the PixelsPerInch line just after the object header line. The text then reads as
    // stored at twice the screen resolution, so the normal bounds halve to {50, 30, 250, 180}.
    twice.insert(twice.find('\n') + 1, "  PixelsPerInch = " + std::to_string(2 * Screen->PixelsPerInch()) + "\n");
    ReadComponentFromText(again, twice, "written");
    EXPECT_EQ(again.WindowState(), wsMaximized);
    EXPECT_EQ(again.NormalBoundsRect(), (TRect{50, 30, 250, 180}));
    again.Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.Widget()->width() > 200; }, 5000)) << "shown maximised";
    EXPECT_EQ(again.WindowState(), wsMaximized);
    again.SetWindowState(wsNormal);
    EXPECT_EQ(again.WindowState(), wsNormal);
    EXPECT_EQ(again.BoundsRect(), (TRect{50, 30, 250, 180}));
    // QRect takes width and height (200, 150), where TRect takes right and bottom, so both
    // describe the same place.
    EXPECT_EQ(again.Widget()->geometry(), QRect(50, 30, 200, 150));

    // A form in the normal state writes no state.
    TForm plain(nullptr);
    ReadComponentFromText(plain, FormText("  Left = 10\n  Top = 10\n"), "plain");
    // WindowState is written only when it differs from the normal state.
    EXPECT_EQ(WriteComponentToText(plain).find("WindowState"), std::string::npos);
}
