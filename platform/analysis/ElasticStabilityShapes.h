#pragma once

// The cached sway shapes of one plane frame of ElasticStability, shared by its two source files.

#include "platform/analysis/ElasticStability.h"

#include <Eigen/Dense>

#include <vector>

namespace analysis {

// The static sway shapes of a plane frame taken alone in its plane: its stiffness on UX, UZ and RY
// of its nodes, factorised once, and its displacements U under a unit force along X at each
// column head that is free to move. Its sway buckles in their span (Rayleigh-Ritz): a member's
// own buckling between its nodes is not among them.
struct ElasticStability::FrameShapes {
    bool stiff = true;
    std::vector<size_t> loaded;               // the columns whose head takes a force, in order
    Eigen::MatrixXd flexibility;              // Uᵀ K U: the loaded heads' displacements, loaded × loaded
    // F = V D Vᵀ on its independent directions: W = V D^-1/2 of those, so that Wᵀ F W = I.
    Eigen::MatrixXd independent;
    Eigen::MatrixXd drift;                    // each column's head less its foot along X, columns × loaded
    std::vector<Eigen::MatrixXd> geometric;   // per element of the frame: Uₑᵀ KGₑ(N = 1) Uₑ (empty: slack)
};

}  // namespace analysis
