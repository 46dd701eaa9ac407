"""The discrete PID controller's response by scipy: the controller's difference equation
(integral of ki*u*dt, derivative kd*(u[n]-u[n-1])/dt, proportional kp*u) as the transfer function
(kp + ki*dt/(1 - z^-1) + kd/dt*(1 - z^-1)) run by scipy.signal.dlsim.

Usage: pid_reference.py kp ki kd dt < inputs (one a line); prints one output a line."""
import sys

import numpy as np
from scipy import signal


def main():
    kp, ki, kd, dt = (float(v) for v in sys.argv[1:5])
    u = np.array([float(line) for line in sys.stdin if line.strip()])
    d = kd / dt
    num = [kp + ki * dt + d, -kp - 2.0 * d, d]
    den = [1.0, -1.0, 0.0]
    _, y = signal.dlsim((num, den, dt), u)
    for value in y[:, 0]:
        print(repr(float(value)))


if __name__ == "__main__":
    main()
