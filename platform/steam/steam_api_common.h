#pragma once

// The store client's basic types, callback objects and callback pump.
//
// A callback object is registered for one callback id; SteamAPI_RunCallbacks
// hands it every record of that id that the client delivered since the last
// pump. Everything here runs on the thread that pumps (the main thread).

#include <cstdint>

typedef std::uint8_t uint8;
typedef std::int32_t int32;
typedef std::uint32_t uint32;
typedef std::uint64_t uint64;

typedef int32 HSteamUser;
typedef uint32 AppId_t;
typedef uint32 HAuthTicket;
typedef uint64 SteamAPICall_t;

const HAuthTicket k_HAuthTicketInvalid = 0;
const SteamAPICall_t k_uAPICallInvalid = 0;

class CCallbackBase;

// Registers `callback` for the records of id `callbackId`; registering it again
// moves it to the new id.
void SteamAPI_RegisterCallback(CCallbackBase* callback, int callbackId);
// Ends the registration; a callback that is not registered is left alone.
void SteamAPI_UnregisterCallback(CCallbackBase* callback);
// Delivers every record the client has queued for a registered id, in order,
// to the callbacks registered for that id. Records queued during the pump wait
// for the next one.
void SteamAPI_RunCallbacks();

// The receiving end of one callback id.
class CCallbackBase {
public:
    enum { k_ECallbackFlagsRegistered = 0x01 };

    CCallbackBase() = default;
    CCallbackBase(const CCallbackBase&) = delete;
    CCallbackBase& operator=(const CCallbackBase&) = delete;

    // A record of the registered id; `param` points to GetCallbackSizeBytes() bytes.
    virtual void Run(void* param) = 0;
    // The completion of an asynchronous call.
    virtual void Run(void* param, bool ioFailure, SteamAPICall_t call) = 0;
    virtual int GetCallbackSizeBytes() = 0;

    int GetICallback() const { return m_iCallback; }
    bool IsRegistered() const { return (m_nCallbackFlags & k_ECallbackFlagsRegistered) != 0; }

protected:
    virtual ~CCallbackBase() = default;

    // Written by the registration calls below.
    friend void SteamAPI_RegisterCallback(CCallbackBase*, int);
    friend void SteamAPI_UnregisterCallback(CCallbackBase*);
    uint8 m_nCallbackFlags = 0;
    int m_iCallback = 0;
};

// A callback object for records of `RecordSize` bytes that unregisters itself
// when it is destroyed.
template <int RecordSize>
class CCallbackImpl : public CCallbackBase {
public:
    ~CCallbackImpl() override {
        if (m_nCallbackFlags & k_ECallbackFlagsRegistered) SteamAPI_UnregisterCallback(this);
    }
    int GetCallbackSizeBytes() override { return RecordSize; }
};

// Declares, inside class `owner`, a member function `handler(record*)` and a
// member object that is registered for `record::k_iCallback` when the owner is
// constructed and calls `handler` on the owner for every such record.
#define STEAM_CALLBACK(owner, handler, record)                                                      \
    class CCallbackInternal_##handler : public CCallbackImpl<sizeof(record)> {                      \
    public:                                                                                         \
        explicit CCallbackInternal_##handler(owner* target) : m_target(target) {                    \
            SteamAPI_RegisterCallback(this, record::k_iCallback);                                   \
        }                                                                                           \
        void Run(void* param) override { m_target->handler(static_cast<record*>(param)); }          \
        void Run(void* param, bool, SteamAPICall_t) override { Run(param); }                        \
                                                                                                    \
    private:                                                                                        \
        owner* m_target;                                                                            \
    };                                                                                              \
    CCallbackInternal_##handler m_steamcallback_##handler{this};                                    \
    void handler(record* param)
