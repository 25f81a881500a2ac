#pragma once
// Whether the sign-in screen still has to greet the player: set at the start
// of the program, cleared by the first greeting, so the greeting plays on the
// first sign-in visit of a run only.

bool SignInGreetingPending();
void SetSignInGreetingPending(bool pending);
