#include "platform/window/eventbinding.h"

#include "platform/window/application.h"
#include "platform/window/errorbox.h"

void ReportHandlerError(const std::exception* error) noexcept {
    try {
        if (Application == nullptr)
            ShowErrorBox(QString(), error != nullptr ? ErrorMessage(*error) : UnknownErrorMessage());
        else if (error != nullptr)
            Application->ShowException(*error);
        else
            Application->ShowUnknownException();
    } catch (...) {
        // Not even the box could be shown (out of memory): the handler has ended, and the
        // program goes on without the report rather than letting the error into Qt.
    }
}
