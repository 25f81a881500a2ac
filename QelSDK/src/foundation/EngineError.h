#pragma once
// The engine's last-error value: the status code (DisplayStatus) of the last
// surface factory that failed. Nothing clears it on success, so it means
// something only right after a factory returned null.

namespace Qel {

void SetEngineError(int code);
int GetEngineError();
void ClearEngineError();

}  // namespace Qel
