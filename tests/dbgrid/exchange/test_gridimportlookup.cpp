// Text pasted into a lookup column: the key of the name it finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbgrid/exchange/gridimporttext.h"
#include "platform/rtl/streams.h"
#include "tests/dbgrid/core/lookupgrid.h"

// A name listed whole (in any letter case) wins over the first name that
// only begins with the text.
TEST(GridImport, ALookupColumnTakesTheKeyOfTheWholeNameFirst)
{
    TLookupGrid f;
    f.AddScheme(4, "Утро раннее");
    f.AddScheme(5, "Утро");
    f.Grid->SetSelectedIndex(f.Column("FSCHEMENAME")->Index());
    TStringStream pasted(std::string("Утро\r\nутро\r\nутро ран\r\nВто") + '\0');
    ImportGridFromStream<TDBGridLtImportAsText>(f.Grid, pasted, false);
    std::vector<std::string> schemes;
    for (f.Programme->First(); !f.Programme->Eof(); f.Programme->Next())
        schemes.push_back(f.Scheme->AsString());
    EXPECT_EQ(schemes, (std::vector<std::string>{"5", "5", "4", "2"}));
}
