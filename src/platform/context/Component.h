#pragma once
// A part of the application that the container wires: it asks for the central dispatcher, for
// other components by class, subscribes handlers to bus events and to screens being attached,
// and is told when all wiring is done.

namespace platform::context {

class Wiring;

class Component {
 public:
  virtual ~Component() = default;
  // Called once, in registration order, before any postConstruct.
  virtual void wire(Wiring& wiring) { (void)wiring; }
  // Called once after every component has been wired.
  virtual void postConstruct() {}
};

}  // namespace platform::context
