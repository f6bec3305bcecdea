#pragma once

#include <cmath>
#include <numbers>

// A rolled I section's area and strong-axis second moment worked by hand from its dimensions (m):
// the flanges and the web as rectangles and the four root fillets of radius r, each a spandrel of
// area (1 - pi/4) r^2 whose centroid lies (10 - 3 pi) / (12 - 3 pi) r = 0.2234 r from the faces it
// joins and whose own second moment is (1 - 5 pi/16) r^4 about the face, less its area times that
// distance squared (0.00755 r^4). IPE 300 (300 x 150 x 7.1 x 10.7, r = 15) gives 53.81 cm2 and
// 8356 cm4, the producers' published values.
struct RolledISection {
    double h, b, tw, tf, r;

    double Area() const { return 2 * b * tf + (h - 2 * tf) * tw + (4 - std::numbers::pi) * r * r; }
    double SecondMomentY() const {
        const double pi = std::numbers::pi;
        const double fillet = (1 - pi / 4) * r * r;
        const double centroid = r * (10 - 3 * pi) / (12 - 3 * pi);
        const double own = r * r * r * r * (1 - 5 * pi / 16) - fillet * centroid * centroid;
        const double lever = h / 2 - tf - centroid;
        return (b * h * h * h - (b - tw) * std::pow(h - 2 * tf, 3)) / 12 + 4 * (own + fillet * lever * lever);
    }
};
