#pragma once
// A node as the objects in it see it: objects join its active objects (and its
// scene) and leave them again. GameNode is one; a particle joins the current
// node this way. Errors about files its objects need name the node and its
// databases.

#include <string>
#include <vector>

class GenericObject;

class IObjectHost {
 public:
  virtual ~IObjectHost() = default;

  virtual void AddObject(GenericObject* object) = 0;
  virtual void RemoveObject(GenericObject* object) = 0;

  // How errors name the node ("Room Filter").
  virtual std::string GetErrorName() const = 0;
  // The databases the node mounted for itself, in the order it mounted them.
  virtual std::vector<std::string> GetOwnDatabases() const = 0;
};
