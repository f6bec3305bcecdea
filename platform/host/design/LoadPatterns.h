#pragma once

#include <array>
#include <vector>

// The patterns of the imposed loads that act where they are unfavourable (docs/combinations.md,
// "Imposed loads where unfavourable").
namespace host::detail {

// The six internal forces (N, Vy, Vz, Mx, My, Mz) of one action at one section.
using SectionForces = std::array<double, 6>;

// For each action k, `effects[k][s]` its forces at section s (every action read at the same
// sections). Answers the patterns (per action: present or not) that give, at some section, the
// largest or the smallest value of some internal force: the actions that raise that force there,
// or those that lower it. Each pattern once, in order of first finding; no empty pattern (the
// permanent action alone is a combination of its own). One pattern with every action when no
// action has an effect on these sections.
std::vector<std::vector<bool>> UnfavourablePatterns(const std::vector<std::vector<SectionForces>>& effects);

}  // namespace host::detail
