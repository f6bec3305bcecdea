#include "framework/forms/PagesCollection.h"

#include <memory>

clRPage& PagesCollection::Add(const std::string& sKey) { return pages_.Add(std::make_unique<clRPage>(), sKey); }

clRPage& PagesCollection::Item(int32_t position) const {
    clRPage* page = pages_.At(position);
    if (!page) throw core::IndexError("No page at position " + std::to_string(position));
    return *page;
}

clRPage& PagesCollection::Item(const std::string& key) const {
    clRPage* page = pages_.Find(key);
    if (!page) throw core::ArgumentError("No page named " + key);
    return *page;
}
