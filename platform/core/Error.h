#pragma once

#include <stdexcept>
#include <string>

namespace core {

// The one error hierarchy of the code base. Every failure that crosses a function boundary is an
// Error or one of its kinds; a step that is skipped on failure catches exactly the kind it
// expects.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A text or value that cannot be converted to the type asked for ("Type mismatch").
class TypeMismatchError : public Error {
public:
    explicit TypeMismatchError(const std::string& message) : Error(message) {}
};

// A number outside the range of its integer type ("Overflow").
class OverflowError : public Error {
public:
    explicit OverflowError(const std::string& message) : Error(message) {}
};

// Null used where a value is needed ("Invalid use of Null").
class NullError : public Error {
public:
    explicit NullError(const std::string& message) : Error(message) {}
};

// Arithmetic without a result: division by zero, square root of a negative number.
class ArithmeticError : public Error {
public:
    explicit ArithmeticError(const std::string& message) : Error(message) {}
};

// An index outside an array or a collection ("Subscript out of range").
class IndexError : public Error {
public:
    explicit IndexError(const std::string& message) : Error(message) {}
};

// An argument outside what the operation accepts ("Invalid procedure call or argument").
class ArgumentError : public Error {
public:
    explicit ArgumentError(const std::string& message) : Error(message) {}
};

// A file that cannot be read or written.
class IoError : public Error {
public:
    explicit IoError(const std::string& message) : Error(message) {}
};

// The database component: table files, tables, rows, fields.
class DbError : public Error {
public:
    explicit DbError(const std::string& message) : Error(message) {}
};

// The embedded host application and its object model.
class HostError : public Error {
public:
    explicit HostError(const std::string& message) : Error(message) {}
};

// The form toolkit: controls, designs, services.
class UiError : public Error {
public:
    explicit UiError(const std::string& message) : Error(message) {}
};

}  // namespace core
