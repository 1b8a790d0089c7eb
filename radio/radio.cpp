// The keyer, rig control and audio room.
namespace radio {}
