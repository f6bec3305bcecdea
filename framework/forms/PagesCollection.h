#pragma once

#include "framework/forms/clRPage.h"
#include "framework/params/KeyedCollection.h"

#include <cstdint>
#include <string>

// The pages of a wizard dialog in order: each main page followed at once by its sub pages.
// Positions count from 1; keys are page names, compared without regard to case.
class PagesCollection {
public:
    // A new empty page at the end, under the upper-cased key (none for ""). ArgumentError when the
    // key is taken.
    clRPage& Add(const std::string& sKey = "");
    // IndexError for a position outside 1 to Count.
    clRPage& Item(int32_t position) const;
    // ArgumentError when no page has the key.
    clRPage& Item(const std::string& key) const;
    // nullptr when no page has the key.
    clRPage* Find(const std::string& key) const { return pages_.Find(key); }
    int32_t Count() const { return pages_.Count(); }
    // IndexError or ArgumentError for a page that is not there.
    void Remove(int32_t position) { pages_.RemoveAt(position); }
    void Remove(const std::string& key) { pages_.Remove(key); }

    auto begin() const { return pages_.begin(); }
    auto end() const { return pages_.end(); }

private:
    KeyedCollection<clRPage> pages_;
};
