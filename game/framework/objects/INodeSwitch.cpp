#include "game/framework/objects/INodeSwitch.h"

namespace {

// What the parts see while no node manager exists.
class NoNodeSwitch : public INodeSwitch {
 public:
  void RequestNode(int /*id*/) override {}
  int GetCurrentId() const override { return 0; }
  IObjectHost* GetNode() const override { return nullptr; }
};

NoNodeSwitch gNoNodeSwitch;
INodeSwitch* gNodeSwitch = nullptr;

}  // namespace

INodeSwitch& GetNodeSwitch() { return gNodeSwitch ? *gNodeSwitch : gNoNodeSwitch; }

void SetNodeSwitch(INodeSwitch* nodes) { gNodeSwitch = nodes; }

IObjectHost* CurrentNode() { return GetNodeSwitch().GetNode(); }
