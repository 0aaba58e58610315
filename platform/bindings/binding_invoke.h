#pragma once

// Turns C++ functions into Lua functions with the error texts of generated
// bindings. One Lua function may stand for several overloads: the first whose
// argument count matches and whose arguments all convert is called.

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>
#include <tolua++.h>

#include "platform/bindings/binding_args.h"

namespace bindings {

// Names one bound function; kept for the life of the process.
struct FunctionInfo {
    std::string luaName;      // "cc.Node:setPosition"
    std::string selfType;     // "cc.Node"
    std::string badSelf;      // "#ferror in function 'lua_engine_Node_setPosition'."
    std::string nullSelf;     // "invalid 'cobj' in function 'lua_engine_Node_setPosition'"
    std::string badArguments; // "invalid arguments in function 'lua_engine_Node_setPosition'"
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

enum class Outcome { Pending, Done, WrongCount, BadArguments, BadSelf, NullSelf };

// Plain data only: it lives across the point where an error may be raised.
struct CallState {
    Outcome outcome = Outcome::Pending;
    int results = 0;
    int expected = 0;
    bool countMatched = false;
    tolua_Error error{};
};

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

    static bool attempt(lua_State* L, CallState* state) {
        const int argc = lua_gettop(L) - 1;
        state->expected = arity;
        if (argc != arity) return false;
        state->countMatched = true;
        typename Storage<LuaArgs>::type stored;
        if (!read_args(L, 2, stored, std::make_index_sequence<arity>())) return false;

        SelfType* self = nullptr;
        if constexpr (Method) {
            self = object_from_box<std::remove_cv_t<SelfType>>(tolua_tousertype(L, 1, nullptr));
            if (!self) {
                state->outcome = Outcome::NullSelf;
                return true;
            }
        }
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
    const int top = lua_gettop(L);
    const bool selfOk = Method ? tolua_isusertype(L, 1, info->selfType.c_str(), 0, &state->error)
                               : tolua_isusertable(L, 1, info->selfType.c_str(), 0, &state->error);
    lua_settop(L, top);  // the user-type test can leave values behind for a foreign user datum
    if (!selfOk) {
        state->outcome = Outcome::BadSelf;
        return;
    }
    if ((Overload<Method, F>::attempt(L, state) || ...)) return;
    state->outcome = state->countMatched ? Outcome::BadArguments : Outcome::WrongCount;
}

// The Lua function; its one upvalue is the FunctionInfo.
template <bool Method, auto... F>
int entry(lua_State* L) {
    const auto* info = static_cast<const FunctionInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    CallState state;
    dispatch<Method, F...>(L, info, &state);
    switch (state.outcome) {
        case Outcome::Done:
            return state.results;
        case Outcome::WrongCount:
            return luaL_error(L, "%s has wrong number of arguments: %d, was expecting %d \n", info->luaName.c_str(),
                              lua_gettop(L) - 1, state.expected);
        case Outcome::BadSelf:
            tolua_error(L, info->badSelf.c_str(), &state.error);
            return 0;
        case Outcome::NullSelf:
            tolua_error(L, info->nullSelf.c_str(), nullptr);
            return 0;
        case Outcome::BadArguments:
        case Outcome::Pending:
            break;
    }
    tolua_error(L, info->badArguments.c_str(), nullptr);
    return 0;
}

}  // namespace bindings
