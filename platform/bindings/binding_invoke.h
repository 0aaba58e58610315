#pragma once

// Turns C++ functions into Lua functions with the error texts of generated
// bindings. One Lua function may stand for several overloads: the first whose
// argument count matches and whose arguments all convert is called. Trailing
// arguments a call leaves out are taken from the function's defaults.

#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>
#include <tolua++.h>

#include "manual/bound_call.h"
#include "platform/bindings/binding_args.h"

namespace bindings {

// Names one bound function; the texts it points to live for the process, and
// error texts are composed from them only when an error is raised.
struct FunctionInfo {
    const char* prefix;   // "lua_engine"
    const char* luaType;  // "cc.Node"
    const char* name;     // "setPosition"
    int defaults;         // trailing default values, upvalues 2 and on
};

template <class F>
struct Signature;
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> {
    using Self = C;
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr bool member = true;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> {
    using Self = const C;
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr bool member = true;
};
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Self = void;
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr bool member = false;
};

template <class Tuple>
struct Storage;
template <class... A>
struct Storage<std::tuple<A...>> {
    using type = std::tuple<typename ArgStorage<A>::type...>;
};

template <class Tuple, std::size_t... I>
bool read_args([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, Tuple& stored, std::index_sequence<I...>) {
    return (read_arg(L, first + static_cast<int>(I), &std::get<I>(stored)) && ...);
}

template <class Tuple, std::size_t... I>
void keep_args([[maybe_unused]] lua_State* L, Tuple& stored, std::index_sequence<I...>) {
    (keep_arg(L, &std::get<I>(stored)), ...);
}

enum class Outcome { Pending, Done, WrongCount, BadArguments, BadSelf, NullSelf };

// Plain data only: it lives across the point where an error may be raised.
struct CallState {
    Outcome outcome = Outcome::Pending;
    int argc = 0;
    int results = 0;
    int expected = 0;
    bool countMatched = false;
    tolua_Error error{};
};

// Whether a call's arguments fit `arity` parameters; pushes the defaults that
// complete them when they do.
bool take_count(lua_State* L, const FunctionInfo* info, CallState* state, int arity);

// Records the argument count and checks the object or class the call is made
// on (position 1).
bool start_call(lua_State* L, const FunctionInfo* info, CallState* state, bool method);

// Raises the error of a call that did not complete; does not return.
int raise_call_error(lua_State* L, const FunctionInfo* info, CallState* state);

// Calls `f` with the converted arguments and pushes its result; returns the result count.
template <bool Method, class Result, class Callable>
int call_and_push(lua_State* L, Callable&& f) {
    if constexpr (std::is_void_v<Result>) {
        f();
        if constexpr (Method) {
            lua_settop(L, 1);
            return 1;
        } else {
            return 0;
        }
    } else {
        push_result(L, f());
        return 1;
    }
}

// The object type a bound function works on; void for a function of the class.
template <class Sig, bool SelfInArgs, class = void>
struct SelfOf {
    using type = void;
};
template <class Sig>
struct SelfOf<Sig, false, std::enable_if_t<Sig::member>> {
    using type = typename Sig::Self;
};
template <class Sig>
struct SelfOf<Sig, true> {
    using type = std::remove_pointer_t<std::tuple_element_t<0, typename Sig::Args>>;
};

// One overload. As a method, a free function takes self as its first parameter.
template <bool Method, auto F>
struct Overload {
    using Sig = Signature<decltype(F)>;
    using AllArgs = typename Sig::Args;
    static constexpr bool selfInArgs = Method && !Sig::member;
    static constexpr int arity = static_cast<int>(std::tuple_size_v<AllArgs>) - (selfInArgs ? 1 : 0);

    template <std::size_t... I>
    static auto lua_args_tuple(std::index_sequence<I...>)
        -> std::tuple<std::tuple_element_t<I + (selfInArgs ? 1 : 0), AllArgs>...>;
    using LuaArgs = decltype(lua_args_tuple(std::make_index_sequence<arity>()));

    using SelfType = typename SelfOf<Sig, selfInArgs>::type;

    static bool attempt(lua_State* L, const FunctionInfo* info, CallState* state) {
        if (!take_count(L, info, state, arity)) return false;
        typename Storage<LuaArgs>::type stored;
        if (!read_args(L, 2, stored, std::make_index_sequence<arity>())) {
            lua_settop(L, state->argc + 1);
            return false;
        }

        SelfType* self = nullptr;
        if constexpr (Method) {
            self = object_from_box<std::remove_cv_t<SelfType>>(tolua_tousertype(L, 1, nullptr));
            if (!self) {
                state->outcome = Outcome::NullSelf;
                return true;
            }
        }
        keep_args(L, stored, std::make_index_sequence<arity>());
        state->results = invoke(L, self, stored, std::make_index_sequence<arity>());
        state->outcome = Outcome::Done;
        return true;
    }

    template <class Stored, std::size_t... I>
    static int invoke(lua_State* L, SelfType* self, Stored& stored, std::index_sequence<I...>) {
        using Result = typename Sig::Result;
        return call_and_push<Method, Result>(L, [&]() -> Result {
            if constexpr (Sig::member)
                return (self->*F)(pass_arg<std::tuple_element_t<I, LuaArgs>>(std::get<I>(stored))...);
            else if constexpr (selfInArgs)
                return F(self, pass_arg<std::tuple_element_t<I, LuaArgs>>(std::get<I>(stored))...);
            else
                return F(pass_arg<std::tuple_element_t<I, LuaArgs>>(std::get<I>(stored))...);
        });
    }
};

template <bool Method, auto... F>
void dispatch(lua_State* L, const FunctionInfo* info, CallState* state) {
    if (!start_call(L, info, state, Method)) return;
    if ((Overload<Method, F>::attempt(L, info, state) || ...)) return;
    state->outcome = state->countMatched ? Outcome::BadArguments : Outcome::WrongCount;
}

// One call of the function that `info` names. Every C++ frame of the call is
// gone before the bound call ends and before any error is raised.
template <bool Method, auto... F>
int entry_named(lua_State* L, const FunctionInfo* info) {
    CallState state;
    engine::bound_call_enter();
    dispatch<Method, F...>(L, info, &state);
    engine::bound_call_leave(L);
    if (state.outcome == Outcome::Done) return state.results;
    return raise_call_error(L, info, &state);
}

// The Lua function; upvalue 1 is its FunctionInfo.
template <bool Method, auto... F>
int entry(lua_State* L) {
    return entry_named<Method, F...>(L, static_cast<const FunctionInfo*>(lua_touserdata(L, lua_upvalueindex(1))));
}

// The same function under a name fixed at build time, for a binding that
// hand-written code calls directly with its own stack; it takes no defaults.
template <const FunctionInfo* Info, bool Method, auto... F>
int named_entry(lua_State* L) {
    return entry_named<Method, F...>(L, Info);
}

}  // namespace bindings
