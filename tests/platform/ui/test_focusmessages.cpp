// The focus moving between controls: which controls hear that it left them
// (OnExit) and which that it came into them (OnEnter), in what order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controltesting.h"
#include "platform/ui/messages.h"
#include "platform/ui/stdctrls.h"

namespace {

// A panel holding edits A and B, and edit C beside it on the form.
struct TFocusForm {
    TFocusForm()
    {
        TestApplication();
        Panel = new TPanel(&Form);
        Panel->SetParent(&Form);
        Panel->SetBounds(0, 0, 200, 70);
        A = AddEdit("A", Panel, 5);
        B = AddEdit("B", Panel, 35);
        C = AddEdit("C", &Form, 80);
        Watch("P", Panel);
        ShowForm(Form, 220, 110);
    }

    TEdit* AddEdit(const std::string& Name, TWinControl* Parent, int Top)
    {
        auto* edit = new TEdit(&Form);
        edit->SetParent(Parent);
        edit->SetTop(Top);
        Watch(Name, edit);
        return edit;
    }
    void Watch(const std::string& Name, TWinControl* Control)
    {
        Control->SetOnEnter([this, Name](TObject*) { Heard.push_back("enter " + Name); });
        Control->SetOnExit([this, Name](TObject*) { Heard.push_back("exit " + Name); });
    }
    // What moving the focus to Control made the controls hear.
    std::vector<std::string> FocusOn(TWinControl* Control)
    {
        Heard.clear();
        Control->SetFocus();
        EXPECT_TRUE(WaitUntil([Control] { return Control->Focused(); }));
        return Heard;
    }

    // Before the form: the controls' handlers run while it is taken apart.
    std::vector<std::string> Heard;
    TForm Form{nullptr};
    TPanel* Panel = nullptr;
    TEdit* A = nullptr;
    TEdit* B = nullptr;
    TEdit* C = nullptr;
};

using TEvents = std::vector<std::string>;

TEST(FocusMessages, AParentHearsOnlyWhenTheFocusLeavesItAndAllItsChildrenOrComesIn)
{
    TFocusForm f;
    f.FocusOn(f.C);
    struct TCase {
        const char* Move;
        TWinControl* To;
        TEvents Heard;
    };
    const TCase cases[] = {
        {"into the panel", f.A, {"exit C", "enter P", "enter A"}},
        {"within the panel", f.B, {"exit A", "enter B"}},
        {"out of the panel", f.C, {"exit B", "exit P", "enter C"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(f.FocusOn(c.To), c.Heard) << c.Move;
}

TEST(FocusMessages, TheFocusMovingBetweenAControlAndItsChildIsNoExitOrEntry)
{
    TFocusForm f;
    f.Panel->SetTabStop(true);
    f.FocusOn(f.C);
    EXPECT_EQ(f.FocusOn(f.Panel), (TEvents{"exit C", "enter P"}));
    EXPECT_EQ(f.FocusOn(f.A), (TEvents{"enter A"}));
    EXPECT_EQ(f.FocusOn(f.Panel), (TEvents{"exit A"}));
}

// An edit that notes every message reaching it while the teardown it
// watches is under way.
class TListeningEdit : public TEdit {
public:
    TListeningEdit(TComponent* AOwner, const bool& Teardown, std::vector<uint32_t>& Heard)
        : TEdit(AOwner), FTeardown(Teardown), FHeard(Heard)
    {
    }
    void WndProc(TMessage& Message) override
    {
        if (FTeardown)
            FHeard.push_back(Message.Msg);
        TEdit::WndProc(Message);
    }

private:
    const bool& FTeardown;
    std::vector<uint32_t>& FHeard;
};

// A control whose own destructor marks the start of its teardown, as a
// derived control's destructor is the first part of it that goes.
template <class TBase>
class TGoing : public TBase {
public:
    TGoing(TComponent* AOwner, bool& Teardown) : TBase(AOwner), FTeardown(Teardown) {}
    ~TGoing() override { FTeardown = true; }

private:
    bool& FTeardown;
};

// A form holding a panel with edits A and B, and edit C beside the panel;
// A has the focus. Freeing the panel takes A and B with it, freeing the
// form all three. What each edit heard outlives it.
struct TTeardownForm {
    TTeardownForm()
    {
        TestApplication();
        Form = new TGoing<TForm>(nullptr, Teardown);
        Panel = new TGoing<TPanel>(Form, Teardown);
        Panel->SetParent(Form);
        Panel->SetBounds(0, 0, 200, 70);
        A = AddEdit("A", Panel, 5);
        B = AddEdit("B", Panel, 35);
        AddEdit("C", Form, 80);
        ShowForm(*Form, 220, 110);
        A->SetFocus();
        EXPECT_TRUE(WaitUntil([this] { return A->Focused(); }));
    }
    ~TTeardownForm() { delete Form; }

    TListeningEdit* AddEdit(const std::string& Name, TWinControl* Parent, int Top)
    {
        auto* edit = new TListeningEdit(Form, Teardown, Heard[Name]);
        edit->SetParent(Parent);
        edit->SetTop(Top);
        return edit;
    }

    bool Teardown = false;
    std::map<std::string, std::vector<uint32_t>> Heard;
    TForm* Form = nullptr;
    TPanel* Panel = nullptr;
    TListeningEdit* A = nullptr;
    TListeningEdit* B = nullptr;
};

TEST(FocusMessages, NoMessageReachesAControlTakenApartWithTheFocus)
{
    {
        // The edits do hear the focus moving while nothing is freed.
        TTeardownForm f;
        f.Teardown = true;
        f.B->SetFocus();
        EXPECT_TRUE(WaitUntil([&f] { return f.B->Focused(); }));
        EXPECT_FALSE(f.Heard["A"].empty());
        EXPECT_FALSE(f.Heard["B"].empty());
    }
    struct TCase {
        const char* Freed;
        bool TheForm;
        std::vector<std::string> Going;
    };
    const TCase cases[] = {
        {"the panel holding the focused edit", false, {"A", "B"}},
        {"the form", true, {"A", "B", "C"}},
    };
    for (const TCase& c : cases) {
        TTeardownForm f;
        if (c.TheForm)
            delete std::exchange(f.Form, nullptr);
        else
            delete f.Panel;
        EXPECT_TRUE(f.Teardown) << c.Freed;
        for (const std::string& edit : c.Going)
            EXPECT_EQ(f.Heard[edit], std::vector<uint32_t>{}) << c.Freed << ": " << edit;
    }
}

} // namespace
