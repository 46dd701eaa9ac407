"""A joystick made through the kernel's uinput (Debian's python3-evdev): three absolute axes
(roll, pitch, throttle) and two buttons. It holds the stick pulled half way and the throttle
forward for the given number of seconds, then goes away."""
import sys
import time

from evdev import AbsInfo, UInput, ecodes as e

seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 5.0
axis = AbsInfo(value=0, min=-32768, max=32767, fuzz=0, flat=0, resolution=0)
capabilities = {
    e.EV_KEY: [e.BTN_TRIGGER, e.BTN_THUMB],
    e.EV_ABS: [(e.ABS_X, axis), (e.ABS_Y, axis), (e.ABS_Z, axis)],
}
with UInput(capabilities, name="Test Uinput Stick", vendor=0x1111, product=0x0003) as device:
    end = time.time() + seconds
    while time.time() < end:
        device.write(e.EV_ABS, e.ABS_X, 0)
        device.write(e.EV_ABS, e.ABS_Y, 16384)
        device.write(e.EV_ABS, e.ABS_Z, -32768)
        device.syn()
        time.sleep(0.05)
