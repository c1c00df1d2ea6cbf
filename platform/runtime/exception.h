#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

// The root of the program's error family. Every error that ends an event handler carries
// its message text here; the default error box shows that text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Errors of the floating-point arithmetic.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

// An invalid operation: 0/0, a value too large for a 32-bit integer, a logarithm of a
// negative number.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Fehler bei Gleitkomma-Operation") {}
};

// A non-zero value divided by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}
};

// A result beyond the range of the format it is stored in.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Überlauf bei Gleitkomma-Operation") {}
};

// A text that does not convert to a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The text the default error box shows for a message: the message and a full stop, always
// appended, also after a message that ends in one already.
inline std::string ErrorBoxText(std::string_view message) {
    return std::string(message) + ".";
}

// The same for an error: an Exception's Message(), any other error's what().
inline std::string ErrorBoxText(const std::exception& error) {
    const auto* exception = dynamic_cast<const Exception*>(&error);
    return ErrorBoxText(exception != nullptr ? std::string_view(exception->Message()) : error.what());
}
