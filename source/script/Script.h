#pragma once

namespace Korvo::Script {

// Anything a script language provides: person scripts now, level scripts in
// principle.
class Script
{
public:
    Script() = default;
    virtual ~Script() = default;

    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
};

} // namespace Korvo::Script
