#pragma once

#include "framework/params/clRDBUtl.h"

#include <memory>
#include <string>

class clRParamDB;

// Moves or copies one template between two stores and reopens the receiving store, so that it
// shows what its file now holds. The source store is not reopened.
class clRParamDBUtl {
public:
    // The table utility, made on first use.
    clRDBUtl& TheDBUtl();
    void SetTheDBUtl(std::unique_ptr<clRDBUtl> utility) { theDBUtl_ = std::move(utility); }

    void MoveOne(clRParamDB& paramDBTo, clRParamDB& paramDBFrom, const std::string& TableName);
    void CopyOne(clRParamDB& paramDBTo, clRParamDB& paramDBFrom, const std::string& TableName);

private:
    std::unique_ptr<clRDBUtl> theDBUtl_;
};
