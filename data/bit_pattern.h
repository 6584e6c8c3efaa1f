// A value's bits as another type of the same size: std::bit_cast, which the libc++ of Debian's
// em++ 3.1.6 lacks, through the builtin that GCC and clang both have.
#pragma once

namespace soukan {

template <typename To, typename From> constexpr To bitCast(const From &from) noexcept
{
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

} // namespace soukan
