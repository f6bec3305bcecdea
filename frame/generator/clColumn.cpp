#include "frame/generator/clColumn.h"

#include "frame/generator/FrameInputs.h"

#include "framework/params/modQSort.h"

#include <algorithm>
#include <cmath>

namespace {

// The index of the first of the first count entries equal to value; -1 when none.
int16_t FindZ(const std::vector<double>& list, int16_t count, double value) {
    for (int16_t i = 0; i < count; ++i) {
        if (list[static_cast<size_t>(i)] == value) return i;
    }
    return -1;
}

bool HasZ(const std::vector<double>& list, int16_t count, double value) { return FindZ(list, count, value) >= 0; }

void AppendZ(std::vector<double>& list, int16_t& count, double value) {
    if (HasZ(list, count, value)) return;
    list.resize(static_cast<size_t>(count));
    list.push_back(value);
    ++count;
}

void SortZList(std::vector<double>& list, int16_t count) {
    if (count < 2) return;
    modQSort::QSort(list.data(), count, sizeof(double), modQSort::CompareDoubles);
}

double At(const std::vector<double>& list, int16_t count, int16_t pos) {
    return (pos >= 0 && pos < count) ? list[static_cast<size_t>(pos)] : 0;
}

}  // namespace

void clColumn::CopyFrom(const clColumn& sou) { *this = sou; }

void clColumn::addSect(const std::string& par, ParametersCollection& Params) { sect = generator::ReadText(Params, par); }

void clColumn::addSectA(const std::string& par, ParametersCollection& Params) { sectA = generator::ReadText(Params, par); }

void clColumn::addNode(double Z) { AppendZ(levels, currZ, Z); }

int16_t clColumn::getZpos(double val) const { return FindZ(levels, currZ, val); }

double clColumn::getNode(int16_t pos) const { return At(levels, currZ, pos); }

void clColumn::addNodeAcrot(double Z) { AppendZ(acrotLevels, currAZ, Z); }

double clColumn::getNodeAcrot(int16_t pos) const { return At(acrotLevels, currAZ, pos); }

double clColumn::getAcrotHeight() const {
    if (currAZ < 1) return 0;
    return acrotLevels[static_cast<size_t>(currAZ - 1)] - acrotLevels[0];
}

void clColumn::setSlabL(double Z) {
    slabZL = Z;
    addNode(Z);
}

void clColumn::setSlabR(double Z) {
    slabZR = Z;
    addNode(Z);
}

// The two sides of a shared line each bring an acroterium of two levels, counted from their own
// column top. The merged acroterium starts no lower than the other side's: own levels below its
// foot go, and the other side's levels above the lowest own level that is left come in.
void clColumn::updateNodeAcrot(const clColumn& col) {
    if (col.currAZ < 1) return;
    if (currAZ < 1) {
        acrotLevels.assign(col.acrotLevels.begin(), col.acrotLevels.begin() + col.currAZ);
        currAZ = col.currAZ;
    } else {
        const double v = col.acrotLevels[0];
        acrotLevels.resize(static_cast<size_t>(currAZ));
        std::erase_if(acrotLevels, [v](double level) { return level < v; });
        currAZ = static_cast<int16_t>(acrotLevels.size());
    }
    int16_t j = 0;
    if (currAZ > 0) {
        const double u = acrotLevels[0];
        while (j < col.currAZ && !(col.acrotLevels[static_cast<size_t>(j)] > u)) ++j;
    }
    for (; j < col.currAZ; ++j) addNodeAcrot(col.acrotLevels[static_cast<size_t>(j)]);
}

bool clColumn::PrepareColumn() {
    if (isDefined) return true;
    SortZList(levels, currZ);
    SortZList(acrotLevels, currAZ);
    if (currAZ == 1) {
        currAZ = 0;  // a single level makes no acroterium
    } else if (currAZ >= 2) {
        acrotLevels[1] = acrotLevels[static_cast<size_t>(currAZ - 1)];
        currAZ = 2;
    }
    acrotLevels.resize(static_cast<size_t>(currAZ));

    bucklingLZ = heightRoofL < heightRoofR ? heightRoofL : heightRoofR;
    const double difference = std::fabs(heightRoofL - heightRoofR);
    if (difference > bucklingLZ) bucklingLZ = difference;

    bucklingLY = 0;
    for (int16_t i = 1; i < currZ; ++i) {
        bucklingLY = std::max(bucklingLY, levels[static_cast<size_t>(i)] - levels[static_cast<size_t>(i - 1)]);
    }
    isDefined = true;
    return true;
}

void clColumn::CalcHeight(bool force) {
    if (force) {
        heightCol = 0;
        heightAcr = 0;
        isDefined = false;
        PrepareColumn();
    }
    if (heightCol == 0 && currZ > 0) {
        heightCol = levels[static_cast<size_t>(currZ - 1)];
        if (levels[0] < 0) heightFooting = -levels[0];
    }
    if (heightAcr == 0 && currAZ > 0) {
        if (acrotLevels[0] > heightCol) acrotLevels[0] = heightCol;
        heightAcr = acrotLevels[static_cast<size_t>(currAZ - 1)];
    }
}

void clColumn::Init() {
    const clColumn fresh;
    // Names given to the line outlive Init; everything else starts again.
    const std::string keepSupport = support, keepSect = sect, keepSectA = sectA;
    *this = fresh;
    support = keepSupport;
    sect = keepSect;
    sectA = keepSectA;
}
