#pragma once

#include <cstdint>

// The ids of the items of the runs' stage lists, the same in both wizards. An id names a kind of
// step, not one item: every structure kind's block of a Start list reuses the same ids, and the
// calculation block holds Calculations up to three times.
namespace StageId {

// Preview and each kind's generation.
inline constexpr int32_t PreProcess = 1000;
// Bay b's definition is PreGeometry + b, its attributes PreAttributes + b (b = 1 for a single bay).
inline constexpr int32_t PreGeometry = 1100;
inline constexpr int32_t PreAttributes = 1200;

// Each kind's calculation block: the heading and the repeated calculation step share one id.
inline constexpr int32_t Calculations = 3000;
inline constexpr int32_t ModelGeneration = 3001;
inline constexpr int32_t SectionsVerification = 3002;
inline constexpr int32_t SectionsReplacement = 3003;
// Each kind's note, then its model file.
inline constexpr int32_t KindDocumentation = 4001;
inline constexpr int32_t PostProcess = 2000;

// After all kinds of a Start run of one kind: the detailing hand-over, then the note output.
inline constexpr int32_t Detailing = 2100;
inline constexpr int32_t Documentation = 4000;

// The headings of the structure kinds of a frame Start run.
inline constexpr int32_t Frame3D = 10100;
inline constexpr int32_t Frame2D = 10200;
inline constexpr int32_t Purlin = 10300;
inline constexpr int32_t Bracings = 10400;

}  // namespace StageId
