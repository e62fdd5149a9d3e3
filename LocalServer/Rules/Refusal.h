#pragma once

#include <stdexcept>

namespace kro::Server {

/// The results of game requests. The client tells apart those from 25 on; most others make it reload.
enum class Result {
    Ok = 0,
    BadRequest = 1,
    NotAllowed = 2,
    Unknown = 3,
    TooPoor = 4,
    Busy = 5,
    ServerFault = 9,
    TargetOnline = 25,
    TargetShielded = 26,
    UnderAttack = 31,
    WrongGiftCode = 48,
    NoSuchGift = 49,
    UnionNameTaken = 52,
    TooFewTrophies = 54,
    AwaitingApproval = 55,
};

/// Ends a request with that result, and undoes all that it has changed.
class Refusal : public std::runtime_error {
public:
    Refusal(Result result, const char* why) : std::runtime_error(why), _result(result) {}

    Result result() const { return _result; }

private:
    Result _result;
};

inline void require(bool condition, Result otherwise, const char* why) {
    if (!condition)
        throw Refusal(otherwise, why);
}

/// What a lookup found; a miss refuses the request.
template <class T>
T& found(T* candidate, const char* why) {
    require(candidate, Result::Unknown, why);
    return *candidate;
}

}  // namespace kro::Server
