#include "platform/MainLoop.h"

#include "platform/Context.h"

namespace Korvo {

void MainLoop::run(Context& bottom, const std::function<bool()>& quitRequested,
                   const std::function<void(Context&)>& pass)
{
    Context::push(bottom);
    while (!Context::isEmpty()) {
        if (quitRequested()) {
            while (!Context::isEmpty()) {
                Context::pop();
            }
            return;
        }
        // A screen pushed during the pass becomes current only in the next one.
        Context& context = Context::getCurrent();
        pass(context);
        if (context.isClosed()) {
            Context::pop();
        }
    }
}

} // namespace Korvo
