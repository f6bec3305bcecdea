#include "framework/hostlink/ListText.h"

#include "platform/core/NumberText.h"

namespace hostlink {

void AppendToList(std::string& list, int32_t number) {
    list += ' ';
    list += core::SignedIntText(number);
}

}  // namespace hostlink
