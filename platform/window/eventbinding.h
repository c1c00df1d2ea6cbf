#pragma once

#include "platform/window/bitbtn.h"

#include <exception>
#include <utility>

class QObject;

// Reports an error that left an event handler in the default error box (null: an error
// that is no std::exception). Never throws.
void ReportHandlerError(const std::exception* error) noexcept;

// Runs an event handler. An error that leaves it ends the handler only: it is shown in
// the default error box, and no exception ever reaches Qt's event loop. Every event
// handler of the program runs through here.
template <class Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ReportHandlerError(&error);
    } catch (...) {
        ReportHandlerError(nullptr);
    }
}

// Binds a form's handler to the click event of a button; the button is the Sender.
template <class Form>
void BindClick(TBitBtn* button, Form* form, void (Form::*handler)(QObject* Sender)) {
    button->SetOnClick([button, form, handler] { RunHandler([&] { (form->*handler)(button); }); });
}
