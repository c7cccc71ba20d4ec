#pragma once

#include "support/RecordingRenderer.h"

#include <string>
#include <vector>

namespace Korvo::Testing {

// A drawing call with the switches in force when it was made, replayed from
// the renderer's log (the renderer itself only knows the switches of now).
struct DrawnCall
{
    RecordingRenderer::Call call;
    // Its place in the renderer's log.
    std::size_t index = 0;
    bool depthTest = false;
    bool depthWrite = true;
    bool faceCulling = false;
    bool wireframe = false;
    Renderer::BlendFunc blend = Renderer::BlendFunc::None;
    int viewport[4] = {0, 0, 0, 0};
};

// The outside calls (depth 0) named in operations, in order. The replay
// starts from OpenGL's initial switches.
inline std::vector<DrawnCall> drawnCalls(const RecordingRenderer& renderer,
                                         const std::vector<std::string>& operations)
{
    std::vector<DrawnCall> result;
    DrawnCall state;
    const std::vector<RecordingRenderer::Call>& log = renderer.calls();
    for (std::size_t index = 0; index < log.size(); ++index) {
        const RecordingRenderer::Call& call = log[index];
        if (call.depth != 0) {
            continue;
        }
        const std::string& op = call.operation;
        if (op == "enableDepthTest") {
            state.depthTest = call.flag;
        } else if (op == "enableDepthWrite") {
            state.depthWrite = call.flag;
        } else if (op == "enableFaceCulling") {
            state.faceCulling = call.flag;
        } else if (op == "enableWireframe") {
            state.wireframe = call.flag;
        } else if (op == "setBlendFunc") {
            state.blend = call.blendFunc;
        } else if (op == "setViewport") {
            for (int i = 0; i < 4; ++i) {
                state.viewport[i] = static_cast<int>(call.numbers.at(static_cast<std::size_t>(i)));
            }
        }
        for (const std::string& wanted : operations) {
            if (op == wanted) {
                state.call = call;
                state.index = index;
                result.push_back(state);
            }
        }
    }
    return result;
}

} // namespace Korvo::Testing
