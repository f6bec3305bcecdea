#pragma once

#include <cstdint>
#include <string>

namespace host {

// One of the host's display units: its name, a second name part for the units written in two
// parts (see UnitManager), its number of decimals, whether values show with an exponent, and its
// coefficient: how many base (SI) units one display unit is.
class UnitType {
public:
    UnitType(std::string name, std::string name2, int32_t decimals, bool exponent, double coefficient)
        : name_(std::move(name)), name2_(std::move(name2)), decimals_(decimals), exponent_(exponent),
          coefficient_(coefficient) {}

    const std::string& Name() const { return name_; }
    const std::string& Name2() const { return name2_; }
    int32_t Decimals() const { return decimals_; }
    bool Exponent() const { return exponent_; }
    double Coefficient() const { return coefficient_; }

    bool operator==(const UnitType&) const = default;

private:
    std::string name_;
    std::string name2_;
    int32_t decimals_;
    bool exponent_;
    double coefficient_;
};

}  // namespace host
