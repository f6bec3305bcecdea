#include "platform/host/SnowWindMethod.h"

#include "platform/host/StructureModel.h"

#include "platform/core/Error.h"

namespace host::SnowWindMethod {

int32_t Run(detail::StructureModel& model) {
    (void)model;
    throw core::HostError("The snow and wind method is not available yet");
}

}  // namespace host::SnowWindMethod
