#pragma once

#include "platform/host/Application.h"

#include <memory>

// The host application that runs in this process, as a client finds it. The program starts it
// once; tests start a fresh one, hide it, or stop it to see how a client behaves without a host.
namespace host::RunningHost {

// The running application; null when no host runs.
std::shared_ptr<Application> Connect();

// Starts a fresh application, replacing one that ran before, and answers it.
std::shared_ptr<Application> Start();

// Stops the running application: Connect answers null from now on. Clients that hold the old
// application keep a working object.
void Stop();

}  // namespace host::RunningHost
