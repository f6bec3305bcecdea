#pragma once

// The splash window shown while the program starts: its caption and line are the translated
// texts of the dialog frmSplash (data/ui/frmSplash.xml). It closes when the object is released.
// A failure to show it is ignored: the start goes on without it.
class clRSplash {
public:
    clRSplash();
    ~clRSplash();
    clRSplash(const clRSplash&) = delete;
    clRSplash& operator=(const clRSplash&) = delete;

private:
    bool shown_ = false;
};
