// How the tools report a failure: a step that can fail returns a Result, which holds either what
// the step made or the message that tells the user why it made nothing. The message names the
// file or the value it is about; a caller that knows more puts that in front.
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace tools {

// A failure on its way back to the caller: a Result of any kind takes it.
struct Failure {
    std::string message;
};
inline Failure Fail(std::string message) { return Failure{std::move(message)}; }

template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : message_(std::move(failure.message)) {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Why there is no value.
    const std::string& Error() const { return message_; }

private:
    std::optional<T> value_;
    std::string message_;
};

// A step that makes nothing but can fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), message_(std::move(failure.message)) {}

    explicit operator bool() const { return !failed_; }
    const std::string& Error() const { return message_; }

private:
    bool failed_ = false;
    std::string message_;
};

}  // namespace tools
