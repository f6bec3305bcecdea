#include "framework/forms/RunWorkflow.h"

namespace {

RunWorkflow*& Installed() {
    static RunWorkflow* installed = nullptr;
    return installed;
}

}  // namespace

RunWorkflow& Workflow() {
    static RunWorkflow idle;
    RunWorkflow* installed = Installed();
    return installed ? *installed : idle;
}

void SetWorkflow(RunWorkflow* workflow) { Installed() = workflow; }
