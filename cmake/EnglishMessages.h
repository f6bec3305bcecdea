#pragma once

// Tests and benchmarks are written against the host's English texts (a support "Fixed", the
// combination "ULS 1.35G+1.5Q", the model file "Frame 2D.ktd"), but the host starts in the language
// of the locale's messages (LC_ALL, then LC_MESSAGES, then LANG), and in French on a French desktop.
// Called first in every test program's main and the benchmarks' main, before the C library or Qt
// reads the environment: every category of the environment's locale is kept (numbers, characters,
// dates, paper), so readers and writers still meet a French decimal comma, and only the messages
// are "C", so a host started here speaks English. A test of the language a locale gives sets the
// variables itself.
#include <cstdlib>
#include <string>

inline void KeepTheLocaleWithEnglishMessages() {
    if (const char* all = std::getenv("LC_ALL"); all != nullptr && *all != '\0') {
        // LC_ALL would outweigh LC_MESSAGES: each category takes its value instead.
        const std::string locale = all;
        for (const char* category : {"LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_PAPER",
                                     "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"}) {
            setenv(category, locale.c_str(), 1);
        }
    }
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "C", 1);
}
