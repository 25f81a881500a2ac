#pragma once
// What the configuration program measures of the machine.

class IMachineProbe {
 public:
  virtual ~IMachineProbe() = default;
  // The processor clock in MHz; 0 when it cannot be measured.
  virtual int MeasureCpuMhz() = 0;
  // The physical memory in MB.
  virtual int GetTotalMemoryMb() = 0;
};
