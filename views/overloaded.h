// One visitor from several lambdas, for std::visit over the core's variants.
#pragma once

namespace soukan {

template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Clang 14 (em++) does not deduce an aggregate's template arguments without a guide.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace soukan
