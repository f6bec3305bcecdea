#pragma once

#include "frame/generator/tests/RoofFixture.h"
#include "frame/loads/ModLoads.h"

#include "platform/host/model/CaseServer.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/ObjectServer.h"

#include <string>
#include <vector>

// The generator's portal and building fixtures with the frame loads installed: every Generate is
// a Start run that writes loads, codes and member types.
class LoadsTest : public RoofTest {
protected:
    void SetUp() override {
        RoofTest::SetUp();
        ModLoads::InstallFrameLoads();
    }

    host::CaseServer Cases() const { return Model().Cases(); }
    // The cases' names in the order of their numbers.
    std::vector<std::string> CaseNames() const {
        std::vector<std::string> names;
        for (int32_t p = 1; p <= Cases().Count(); ++p) names.push_back(Cases().GetByPosition(p).Name());
        return names;
    }
    // The cases of a name, in the order of their numbers.
    std::vector<host::LoadCase> CasesNamed(const std::string& name) const {
        std::vector<host::LoadCase> found;
        for (int32_t p = 1; p <= Cases().Count(); ++p) {
            if (Cases().GetByPosition(p).Name() == name) found.push_back(Cases().GetByPosition(p));
        }
        return found;
    }
    host::MemberTypeData MemberType(const std::string& name) const {
        return Model().Labels().Get(host::LabelKind::MemberType, name).MemberType();
    }
    std::vector<std::string> MemberTypeNames() const { return Model().Labels().Names(host::LabelKind::MemberType); }
    std::string BarType(int32_t bar) const { return Model().Bars().Get(bar).LabelName(host::LabelKind::MemberType); }
};
