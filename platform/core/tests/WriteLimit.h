#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

// Makes every write of this process beyond the given size of a file fail, as on a full disk (the
// superuser included), until destroyed: the way to make a save fail half-way without a seam in the
// code under test. The signal the system sends for such a write is ignored, so the write returns
// an error instead of ending the process.
class WritesFailBeyond {
public:
    explicit WritesFailBeyond(rlim_t bytes) {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old_), 0);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~WritesFailBeyond() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    WritesFailBeyond(const WritesFailBeyond&) = delete;
    WritesFailBeyond& operator=(const WritesFailBeyond&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_DFL;
};
