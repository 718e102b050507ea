// Text an input method commits reaches the edit controls as typed
// characters do: bound to a client table, it edits the record and is in the
// field after posting; the controls' ImeMode goes on their windows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "dbcontrols/dbcombobox.h"
#include "dbcontrols/dbnumberedit.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/fields.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "tests/dbcontrols/tablefields.h"
#include "tests/platform/ui/controltesting.h"
#include "tests/support/inputmethodevents.h"

namespace {

// Cyrillic Zhe and e with acute, one code point each (as a compose
// sequence gives it).
const QString kCommitted = QString::fromUtf8("Жé");

class InputMethod : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 320, 200);
        Table = new TClientDataSet(Form.get());
        Name = AddTableField<TStringField>(Table, "NAME", 12);
        Power = AddTableField<TFloatField>(Table, "POWER");
        Table->CreateDataSet();
        Table->Append();
        Name->SetAsString("lamp");
        Power->SetAsFloat(2.5);
        Table->Post();
        Source = new TDataSource(Form.get());
        Source->SetDataSet(Table);
        Other = new TEdit(Form.get());
        Other->SetParent(Form.get());
        Other->SetBounds(10, 100, 100, 21);
    }

    void TearDown() override { Form.reset(); }

    // Puts Edit on the form bound to Field and gives it the focus.
    void Place(TCustomDBEditLt* Edit, const std::string& Field)
    {
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 200, 21);
        Edit->SetDataSource(Source);
        Edit->SetDataField(Field);
        Form->Show();
        QApplication::setActiveWindow(Form->Widget());
        Edit->SetFocus();
        QApplication::processEvents();
        ASSERT_TRUE(Edit->Focused());
    }

    // Leaves the editor (which writes the record) and posts.
    void LeaveAndPost()
    {
        Other->SetFocus();
        QApplication::processEvents();
        if (Table->State() != dsBrowse)
            Table->Post();
    }

    std::unique_ptr<TForm> Form;
    TClientDataSet* Table = nullptr;
    TStringField* Name = nullptr;
    TFloatField* Power = nullptr;
    TDataSource* Source = nullptr;
    TEdit* Other = nullptr;
};

struct TTextControl {
    const char* Name;
    std::function<TCustomDBEditLt*(TComponent*)> Make;
};

class InputMethodText : public InputMethod, public ::testing::WithParamInterface<TTextControl> {};

TEST_P(InputMethodText, CommittedTextEditsTheRecordAndIsInTheFieldAfterPosting)
{
    TCustomDBEditLt* edit = GetParam().Make(Form.get());
    Place(edit, "NAME");
    EXPECT_EQ(Table->State(), dsBrowse);
    // A composition (a dead key, say) starts editing, as a key would, so
    // the window can show what is being composed.
    ComposeInputMethodText(edit->Widget(), "e");
    EXPECT_EQ(Table->State(), dsEdit);
    edit->SelectAll();
    CommitInputMethodText(edit->Widget(), kCommitted);
    EXPECT_EQ(edit->Text(), kCommitted.toStdString());
    LeaveAndPost();
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Name->AsString(), kCommitted.toStdString());
}

TEST_P(InputMethodText, TheControlSeesEachCommittedCharacterAsAKeyPress)
{
    TCustomDBEditLt* edit = GetParam().Make(Form.get());
    std::u32string pressed;
    // The handler drops 'x' and turns 'q' into 'Q': the window takes what
    // is left, as with typed keys.
    edit->SetOnKeyPress([&](TObject*, char32_t& Key) {
        pressed += Key;
        if (Key == U'x')
            Key = 0;
        else if (Key == U'q')
            Key = U'Q';
    });
    Place(edit, "NAME");
    edit->SelectAll();
    CommitInputMethodText(edit->Widget(), QString::fromUtf8("Жxqé"));
    EXPECT_EQ(pressed, U"Жxqé");
    EXPECT_EQ(edit->Text(), "ЖQé");
    LeaveAndPost();
    EXPECT_EQ(Name->AsString(), "ЖQé");
}

INSTANTIATE_TEST_SUITE_P(
    Controls, InputMethodText,
    ::testing::Values(TTextControl{"EditBase", [](TComponent* O) { return new TCustomDBEditLt(O); }},
                      TTextControl{"ComboBox", [](TComponent* O) { return new TDBComboBoxLt(O); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(InputMethod, ANumberEditTakesCommittedDigitsAndRefusesLetters)
{
    auto* edit = new TDBNumberEditLt(Form.get());
    Place(edit, "POWER");
    edit->SelectAll();
    CommitInputMethodText(edit->Widget(), "42");
    CommitInputMethodText(edit->Widget(), kCommitted);
    EXPECT_EQ(edit->Text(), "42");
    LeaveAndPost();
    EXPECT_DOUBLE_EQ(Power->AsFloat(), 42.0);
}

TEST_F(InputMethod, ImeModeGoesOnTheWindowWithTheFocusAndDontCareGivesItBack)
{
    auto* edit = new TDBComboBoxLt(Form.get());
    edit->SetImeMode(imDisable);
    edit->SetImeName("ibus");
    Place(edit, "NAME");
    QWidget* w = edit->Widget();
    EXPECT_FALSE(w->testAttribute(Qt::WA_InputMethodEnabled));
    // Editing makes the window writable; the mode still holds.
    ComposeInputMethodText(w, "e");
    CommitInputMethodText(w, "e");
    EXPECT_FALSE(w->testAttribute(Qt::WA_InputMethodEnabled));
    edit->SetImeMode(imSAlpha);   // focused: at once
    EXPECT_TRUE(w->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(w->inputMethodHints() & Qt::ImhPreferLatin);
    edit->SetImeMode(imDontCare);
    EXPECT_TRUE(w->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(w->inputMethodHints() & Qt::ImhPreferLatin);
    EXPECT_EQ(edit->ImeName(), "ibus");
}

} // namespace
