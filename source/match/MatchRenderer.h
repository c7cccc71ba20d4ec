#pragma once

namespace Korvo {

// Draws the frame of a running match. The match itself draws nothing: the
// program hands its game one of these from the view layer.
class MatchRenderer
{
public:
    virtual ~MatchRenderer() = default;
    virtual void render() const = 0;

protected:
    MatchRenderer() = default;
    MatchRenderer(const MatchRenderer&) = default;
    MatchRenderer& operator=(const MatchRenderer&) = default;
};

} // namespace Korvo
