#pragma once
// A variable that holds another value for as long as a scope lasts.
#include <utility>

// Value holds NewValue for as long as this lives, then its old value again.
template <class T>
class TTemporaryValue {
public:
    TTemporaryValue(T& Value, T NewValue) : FValue(Value), FSaved(std::exchange(Value, std::move(NewValue))) {}
    ~TTemporaryValue() { FValue = std::move(FSaved); }
    TTemporaryValue(const TTemporaryValue&) = delete;
    TTemporaryValue& operator=(const TTemporaryValue&) = delete;

private:
    T& FValue;
    T FSaved;
};
