#pragma once

#include "base/Exception.h"

#include <string>

namespace Korvo::Testing {

// Runs action and returns the message of the ExpectedException it throws, so a
// test can compare the whole text. Anything else comes back as a text that
// cannot match a real message.
template <typename ExpectedException, typename Action> std::string messageOf(Action action)
{
    try {
        action();
    } catch (const ExpectedException& error) {
        return error.getMessage();
    } catch (const Exception& error) {
        return "<other exception kind> " + error.getMessage();
    }
    return "<no exception>";
}

} // namespace Korvo::Testing
