/*
 * Keeps the stack of contexts, whose top is the current one. Push and pop first call beforeClose()
 * on the context being left, then beforeStart() on the one taking over. The stack holds plain
 * pointers and owns nothing.
 */
#include "platform/Context.h"

#include <algorithm>

namespace Korvo {

std::vector<Context*> Context::contextStack;

Context::~Context()
{
    // Removes the context wherever it lies, so no dangling pointer stays behind; no hooks run.
    contextStack.erase(std::remove(contextStack.begin(), contextStack.end(), this), contextStack.end());
}

bool Context::isCurrent() const
{
    return !contextStack.empty() && contextStack.back() == this;
}

bool Context::is(const Context& other) const
{
    return &other == this;
}

bool Context::isClosed() const
{
    return closed;
}

void Context::close()
{
    // Only sets the flag; the context stays on the stack until popped.
    closed = true;
}

void Context::push(Context& context)
{
    Context* previous = contextStack.empty() ? nullptr : contextStack.back();
    if (previous != nullptr) {
        previous->beforeClose(&context);
    }
    contextStack.push_back(&context);
    // Lets a context closed earlier be used again; reset before beforeStart(), so a close() made
    // there holds.
    context.closed = false;
    context.beforeStart(previous);
}

void Context::pop()
{
    if (contextStack.empty()) {
        return;
    }
    Context* old = contextStack.back();
    contextStack.pop_back();
    Context* next = contextStack.empty() ? nullptr : contextStack.back();
    old->beforeClose(next);
    if (next != nullptr) {
        next->beforeStart(old);
    }
}

Context& Context::getCurrent()
{
    // The stack must not be empty here; isEmpty() tells.
    return *contextStack.back();
}

bool Context::isEmpty()
{
    return contextStack.empty();
}

} // namespace Korvo
