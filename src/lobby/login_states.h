// How far a log-in has come. The servers' verdicts reach the two log-in dialogs as these states, in LM_LOGIN_STATE and
// LM_GS_LOGIN_STATE.
#pragma once

/// At the log-in server.
enum class LoginStatus {
    Idle,
    Connecting,
    ShowingSuccess,
    Finished,
    Accepted,
    InputOpen, ///< The attempt is over, and another may be made.
    UnknownId,
    WrongPassword,
    IdInUse,
    Banned,
    BlockedForHours,
    TooManyWrongPasswords,
    ServerProblem,
    NeedsCharacter,
    ConsentPending, ///< Of the parents of a member under 14.
    ConsentMissing,
    BadRegistrationNumber,
    Withdrawn,
    InvitedOnly,
    Stopped, ///< The reason has been shown in a notice.
    RegionNotServed,
};

/// At a game server.
enum class GameLoginStatus {
    Idle,
    Connecting,
    ShowingSuccess,
    Finished,
    Accepted,
    FirstRefusal = 5, ///< The box treats these alike: it waits until it is cancelled.
    LastRefusal = 10,
    WrongVersion,
    Failed,
    NeedsCharacter,
};
