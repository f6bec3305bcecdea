/*
 * Checks the data that labels carry, without a running host: bracket values, and a member type's
 * options, limits, code parameters, restraints and attached parameters. The numbers tried outside
 * a range must raise HostError.
 */
#include "platform/host/model/Label.h"
#include "platform/host/model/Codes.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

using namespace host;

TEST(LabelData, BracketValuesAreNumberedWithARelativeFlag) {
    BracketData bracket;
    bracket.SetValue(1, 1.5, false);
    bracket.SetValue(2, 0.4, true);
    bracket.SetValue(3, 1, true);
    EXPECT_DOUBLE_EQ(bracket.Value(1), 1.5);
    EXPECT_TRUE(bracket.IsRelative(2));
    EXPECT_FALSE(bracket.IsRelative(1));
    // Values are numbered 1 to 3, so 0 and 4 lie just outside.
    EXPECT_THROW(bracket.SetValue(0, 1, false), core::HostError);
    EXPECT_THROW(bracket.Value(4), core::HostError);
}

TEST(LabelData, MemberTypeSettingsAreIndexedAndChecked) {
    MemberTypeData type(Cm66CodeParameters{});
    type.kind = MemberKind::Column;
    type.SetOption(MemberSwayOption::Index, MemberSwayOption::Sways);
    type.Limit(1) = MemberLimit{true, 150};
    // Limit hands out a reference, so one field can be changed in place.
    type.Limit(4).on = true;

    auto code = std::get<Cm66CodeParameters>(type.codeParameters);  // read, change, write back
    code.C4 = 1.0;
    code.C1 = MemberSupport::PinnedFoot;
    type.codeParameters = code;

    type.Restraints(4).switchValue = 1;
    type.SetRestraint(4, 1, 0.25, 1.0);
    type.SetRestraint(4, 2, -1.0, 1.0);
    type.SetRestraint(4, 1, 0.3, 1.0);  // replaces entry 1

    DesignParameter support;
    support.values[1] = 1000;
    type.SetAttachedParameter(1, support);
    support.values[1] = 0;  // held by value

    EXPECT_EQ(type.Option(1), 1);
    EXPECT_DOUBLE_EQ(type.Limit(1).value, 150);
    EXPECT_DOUBLE_EQ(std::get<Cm66CodeParameters>(type.codeParameters).C4, 1.0);
    // Three calls leave two entries, since the third wrote 0.3 over the 0.25 of entry 1.
    ASSERT_EQ(type.Restraints(4).entries.size(), 2u);
    EXPECT_DOUBLE_EQ(type.Restraints(4).entries[0].position, 0.3);
    // Still 1000: setting support.values[1] to 0 afterwards changed the caller's object alone.
    EXPECT_DOUBLE_EQ(type.AttachedParameter(1).values.at(1), 1000);

    EXPECT_THROW(type.Limit(5), core::HostError);
    EXPECT_THROW(type.SetOption(0, 1), core::HostError);
    EXPECT_THROW(type.SetRestraint(4, 4, 0.5, 1.0), core::HostError);  // entry 3 missing
    EXPECT_THROW(type.Restraints(0), core::HostError);
}
