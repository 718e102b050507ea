#include "scene3d/base/engineassert.h"

#include "platform/rtl/exceptions.h"

void EngineAssertFailed(const char* message)
{
    throw EAssertionFailed(message);
}

void EngineAssertFailed(const std::string& message)
{
    throw EAssertionFailed(message);
}
