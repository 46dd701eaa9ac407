#!/usr/bin/python3
"""Reference for the helicopter flight model, in float64.

  heli_reference.py step  < states   one frame of the full model per line
  heli_reference.py euler < quats    scipy's yaw, pitch, roll of each quaternion e0 e1 e2 e3

A state line: type x y z phi theta psi u v w p q r a1 b1 vi viTr pitch roll collective pedal frameSec
(computer inputs, so unshaped; everything else as a freshly placed model has it). The output line:
x y z u v w p q r phi theta psi xdot ydot zdot a1 b1 vi viTr T Ttr alpha beta gamma mu sigma vcas e0 e1 e2 e3
"""
import math
import sys

import numpy as np
from scipy.spatial.transform import Rotation

TWO_PI, PI, G, RHO, HRHO = 6.2831855, 3.1415927, 32.177, 0.0023769, 0.00118845
D2R = 0.017453292

FIELDS = ("type div cgS cgW W Ixx Iyy Izz Ixz fS fW Xuu Yvv Zww hubS hubW is e Ib R a rpm cd0 b c tw K1 "
          "trS trW Rtr atr rpmtr twtr sigtr htS htW Zuu Zuw Zmax vfS vfW Yuu Yuv Ymax "
          "B1o B1g A1o A1g t0o t0g ttro ttrg").split()
TYPES = [
    [0, 4, 132.7, 38.5, 5401, 1590, 6760, 6407, 800, 132.4, 38.2, -10.8, -167, -85, 132.4, 98.2, 0.11, 0.5, 212,
     18, 5.7, 385, 0.01, 4, 1.1, -0.105, 0, 391, 70, 3.1, 5, 2080, 0, 0.134, 330, 54, 0, -34, -22, 380, 80, 0, -47,
     -17, -1.9, 12, -0.2, 6.5, 0, 10, 0, 18],
    [1, 4, 196, 75, 9000, 2593, 14320, 12330, 0, 200, 65, -30, -275, -41, 200, 153, 0, 0, 1382, 22, 6, 324, 0.01,
     2, 2.25, -0.175, 0, 521.5, 119, 4.25, 6, 1660, 0, 0.105, 400, 65, 0, -80, -32, 490, 80, 0, -62, -50, -0.3, 10,
     -0.3, 10, 0, 14, 0, 15],
    [2, 4, 87.6, 66, 2200, 263, 1101, 1000, 200, 87.8, 66.2, -5.8, -100, -45, 87.6, 90, 0, 0.42, 150, 13.5, 6, 481,
     0.01, 5, 0.56, -0.157, 0, 271.2, 66, 2.3, 4, 2924, 0, 0.119, 278, 116, 0, -20, -12, 265, 70, 0, -33, -10, 0,
     10, -0.5, 7.5, 0, 11.3, 0, 15],
    [3, 8, 87.6, 66, 2200, 263, 1101, 1000, 200, 87.6, 66, -5.8, -100, -45, 87.6, 90, 0, 0.42, 150, 13.5, 6, 481,
     0.01, 5, 0.56, -0.157, 0, 271.2, 66, 2.3, 3, 2924, 0, 0.119, 278, 116, 0, -20, -12, 265, 66, 0, -33, -50, 0,
     8, 0, 16.5, 0, 17.3, 0, 10],
]


def constants(t):
    d = dict(zip(FIELDS, TYPES[t]))
    k = dict(d)
    R, e, a, c, b, Ib = d["R"], d["e"], d["a"], d["c"], d["b"], d["Ib"]
    k["m"] = d["W"] / G
    om = k["om"] = d["rpm"] * TWO_PI / 60
    k["omtr"] = d["rpmtr"] * TWO_PI / 60
    omR = k["omR"] = om * R
    lam = a * c * R ** 4 * RHO / Ib * om / 16 * (1 + 2.6666667 * e / R)
    k["K"] = om * e * 0.75 / R / lam + d["K1"]
    F1 = om / (1 + (om / lam) ** 2)
    F2 = om * F1 / lam
    if t == 0:
        F1, F2 = 0.0, lam
    k["F1"], k["F2"] = F1, F2
    k["H1"] = om ** 2 * (1.5 * e * Ib / R) * b / 2
    H2 = omR * a * e * omR * b * R * c * HRHO / 6
    k["H2"] = H2 / 8 if t == 0 else H2 * 0.8 if t == 3 else H2
    CT = d["W"] / (R ** 2 * omR ** 2 * 0.0074672517)
    asig = a * b * c / R / PI
    k["da1du"] = (8 * CT / asig + math.sqrt(CT / 2)) * 2 / (om * R)
    k["db1dv"] = -k["da1du"]
    k["kT"] = R * c * b * a * RHO * R * om / 4
    k["Amr"] = R * RHO * R * PI
    k["kP"] = b * R * c * d["cd0"]
    for name, st, wl in (("hub", "hubS", "hubW"), ("fus", "fS", "fW"), ("ht", "htS", "htW"), ("vf", "vfS", "vfW"),
                         ("tr", "trS", "trW")):
        k["x" + name] = (d[st] - d["cgS"]) / 12
        k["h" + name] = (d[wl] - d["cgW"]) / 12
    return k


def induced(thrust, area, inflow, vi, cross):
    H = (inflow * (inflow - 2 * vi) + cross) / 2
    return math.sqrt(abs(math.sqrt(H * H + (thrust / 2 / area) ** 2) - H))


def surface(flow, u, speed, kmax, kslope, kuu):
    if abs(flow) > 0.3 * abs(u):
        return abs(speed) * kmax * HRHO * flow
    return (abs(u) * kslope * flow + kuu * u * u) * HRHO


def quat_matrix(e0, e1, e2, e3):
    return np.array([
        [e0 * e0 + e1 * e1 - e2 * e2 - e3 * e3, 2 * (e1 * e2 + e0 * e3), 2 * (e1 * e3 - e0 * e2)],
        [2 * (e1 * e2 - e0 * e3), e0 * e0 - e1 * e1 + e2 * e2 - e3 * e3, 2 * (e2 * e3 + e0 * e1)],
        [2 * (e0 * e2 + e1 * e3), 2 * (e2 * e3 - e0 * e1), e0 * e0 - e1 * e1 - e2 * e2 + e3 * e3]])


class Model:
    def __init__(self, t, vals):
        self.t, self.k = t, constants(t)
        (self.x, self.y, self.z, self.phi, self.th, self.psi, self.u, self.v, self.w, self.p, self.q, self.r,
         self.a1, self.b1, self.vi, self.vitr, pitch, roll, coll, pedal) = vals
        k = self.k
        self.B1 = (-pitch * k["B1g"] + k["B1o"]) * D2R
        self.A1 = (roll * k["A1g"] + k["A1o"]) * D2R
        self.t0 = (coll * k["t0g"] + k["t0o"]) * D2R
        self.t0tr = (pedal * k["ttrg"] + k["ttro"]) * D2R
        self.prevdot = [0.0] * 6
        self.pa1 = self.pb1 = 0.0
        self.xd = self.yd = self.zd = 0.0
        self.pxd = self.pyd = self.pzd = 0.0
        self.sines()
        f, t_, s = self.phi / 2, self.th / 2, self.psi / 2
        sf, cf, st, ct, sp, cp = math.sin(f), math.cos(f), math.sin(t_), math.cos(t_), math.sin(s), math.cos(s)
        self.e = [cf * ct * cp + sf * st * sp, sf * ct * cp - cf * st * sp, cf * st * cp + sf * ct * sp,
                  cf * ct * sp - sf * st * cp]
        self.prev_edot = [0.0] * 4

    def sines(self):
        self.sf, self.cf = math.sin(self.phi), math.cos(self.phi)
        self.st, self.ct = math.sin(self.th), math.cos(self.th)
        self.sp, self.cp = math.sin(self.psi), math.cos(self.psi)

    def substep(self, dt):
        k, t = self.k, self.t
        u, v, w, p, q, r = self.u, self.v, self.w, self.p, self.q, self.r
        U2, V2 = u * u, v * v
        E1 = v * k["da1du"] + (self.b1 - self.A1) + k["K"] * self.a1
        E2 = self.a1 + self.B1 - k["K"] * self.b1 + u * k["db1dv"]
        a1d = -k["F2"] * E2 - k["F1"] * E1 - q
        b1d = k["F1"] * E2 - k["F2"] * E1 - p
        self.a1 += dt * 0.5 * (self.pa1 + a1d)
        self.b1 += dt * 0.5 * (self.pb1 + b1d)
        self.pa1, self.pb1 = a1d, b1d
        a1, b1 = self.a1, self.b1
        wr = (a1 - k["is"]) * u + w - b1 * v
        wb = (0.75 * k["tw"] + self.t0) * k["omR"] * 0.6666667 + wr
        for _ in range(4):
            self.T = (wb - self.vi) * k["kT"]
            self.vi = induced(self.T, k["Amr"], wr, self.vi, U2 + V2)
        T, vi = self.T, self.vi
        wv = 0.0 if t == 3 else w - vi
        eps = 0.0 if wv == 0 else (k["hhub"] - k["hfus"]) * (-u / wv) - (k["xfus"] - k["xhub"])
        Xf, Yf, Zf = HRHO * k["Xuu"] * U2, HRHO * k["Yvv"] * V2, HRHO * k["Zww"] * wv * wv
        Lf, Mf = k["hfus"] * Yf, eps * Zf - k["hfus"] * Xf
        Nd = -0.004 * abs(r) * k["m"] * r
        Xmr, Ymr, Zmr = -(a1 - k["is"]) * T, T * b1, -T
        Lmr = (a1 + self.B1 - k["K1"] * b1) * k["H2"] + T * b1 * k["hhub"] + b1 * k["H1"]
        Mmr = k["H2"] * (self.A1 - b1 - k["K1"] * a1) - T * k["xhub"] - k["hhub"] * Xmr + a1 * k["H1"]
        P = (T * vi + k["W"] * self.zd - (u * Xf + v * Yf + wv * Zf)
             + k["omR"] * (k["omR"] ** 2 + 4.6 * (U2 + V2)) * k["kP"] / 4 * HRHO)
        Nq = (0.2 if t == 3 else 0.53) * P / k["om"]
        vr = -(v - r * k["xtr"] + p * k["htr"])
        wbtr = (0.75 * k["twtr"] + self.t0tr) * k["Rtr"] * k["omtr"] * 0.6666667 + vr
        wtr = w + q * k["xtr"]
        kTtr = RHO * k["omtr"] * k["Rtr"] ** 3 * k["atr"] * k["sigtr"] * PI / 4
        Atr = PI * k["Rtr"] ** 2 * RHO
        for _ in range(4):
            self.Ttr = (wbtr - self.vitr) * kTtr
            self.vitr = induced(self.Ttr, Atr, vr, self.vitr, U2 + wtr * wtr)
        Ttr = self.Ttr
        Ytr, Ltr, Ntr = Ttr, Ttr * k["htr"], -Ttr * k["xtr"]
        if t == 3:
            wa = q * k["xht"]
        else:
            dv = vi - w
            kk = 0.0
            if dv != 0:
                Xw = (k["hhub"] - k["hht"]) * u / dv - (k["xht"] - k["xhub"] - k["R"]) + (1 if t == 0 else 0)
                if 0 < Xw < k["R"]:
                    kk = 2 * (1 - Xw / k["R"])
            wa = w - vi * kk + q * k["xht"]
        Zht = surface(wa, u, math.sqrt(wa * wa + V2 + U2), k["Zmax"], k["Zuw"], k["Zuu"])
        Mht = Zht * k["xht"]
        va = (0.0 if t == 3 else self.vitr) + v - r * k["xvf"]
        Yvf = surface(va, u, math.sqrt(va * va + U2), k["Ymax"], k["Yuv"], k["Yuu"])
        Lvf, Nvf = k["hvf"] * Yvf, -Yvf * k["xvf"]
        gm = G * k["m"]
        X = Xmr + Xf - gm * self.st
        Y = Yvf + Ytr + Ymr + Yf + gm * self.ct * self.sf
        Z = Zht + Zmr + Zf + gm * self.ct * self.cf
        L = (Lvf + Ltr) / k["div"] + Lmr + Lf
        M = Mht + Mmr + Mf
        N = Nvf + Ntr + Nq + Nd
        m, Ixx, Iyy, Izz, Ixz = k["m"], k["Ixx"], k["Iyy"], k["Izz"], k["Ixz"]
        pd = L / Ixx
        dots = [X / m - (w * q - v * r), w * p - r * u + Y / m, q * u - v * p + Z / m, pd,
                M / Iyy - (Ixx - Izz) * r * p / Iyy + (r * r - p * p) * Ixz / Iyy, Ixz * pd / Izz + N / Izz]
        state = [u, v, w, p, q, r]
        state = [s + dt * (1.5 * d - 0.5 * pdv) for s, d, pdv in zip(state, dots, self.prevdot)]
        self.prevdot = dots
        self.u, self.v, self.w, self.p, self.q, self.r = state
        u, v, w, p, q, r = state
        self.xd = (u * self.ct + w * self.st) * self.cf * self.cp
        self.yd = v * self.cp + u * self.sp
        self.zd = -(u * self.st - w * self.ct) * self.cf
        e0, e1, e2, e3 = self.e
        edot = [-0.5 * (p * e1 + q * e2 + r * e3), 0.5 * (p * e0 - q * e3 + r * e2),
                0.5 * (q * e0 + p * e3 - r * e1), 0.5 * (r * e0 + q * e1 - p * e2)]
        e = [ei + (d + pd_) * dt * 0.5 for ei, d, pd_ in zip(self.e, edot, self.prev_edot)]
        self.prev_edot = edot
        n = math.sqrt(sum(c * c for c in e))
        self.e = [c / n for c in e]
        mx = quat_matrix(*self.e)
        self.psi = math.atan2(mx[0, 1], mx[0, 0])
        self.phi = math.atan2(mx[1, 2], mx[2, 2])
        self.th = -math.asin(max(-1.0, min(1.0, mx[0, 2])))
        self.x += dt * 0.5 * (self.pxd + self.xd)
        self.y += dt * 0.5 * (self.pyd + self.yd)
        self.z += dt * 0.5 * (self.pzd + self.zd)
        self.pxd, self.pyd, self.pzd = self.xd, self.yd, self.zd
        self.sines()
        self.alpha = math.atan2(w, u) * 57.29578
        self.beta = math.atan2(v, u) * 57.29578

    def output(self):
        sa, ca = math.sin(self.alpha * 0.01745329), math.cos(self.alpha * 0.01745329)
        sb, cb = math.sin(self.beta * 0.01745329), math.cos(self.beta * 0.01745329)
        sf, cf, st, ct, sp, cp = self.sf, self.cf, self.st, self.ct, self.sp, self.cp
        sg = (st * ca - cf * sa * ct) * cb - ct * sf * sb
        self.gamma = math.atan2(sg, math.sqrt(max(0.0, 1 - sg * sg)))
        self.mu = math.atan2((ca * st - cf * ct * sa) * sb + ct * sf * cb, st * sa + ca * cf * ct)
        Gv = cb * (ct * ca + sa * cf * st) + sb * sf * st
        self.sigma = math.atan2((cf * sb - sf * sa * cb) * cp + Gv * sp, (sf * sa * cb - cf * sb) * sp + Gv * cp)
        self.vcas = math.sqrt(self.u ** 2 + self.v ** 2) * 0.592474


def step(line):
    f = [float(s) for s in line.split()]
    m = Model(int(f[0]), f[1:21])
    for _ in range(5):
        m.substep(f[21] / 5)
    m.output()
    out = [m.x, m.y, m.z, m.u, m.v, m.w, m.p, m.q, m.r, m.phi, m.th, m.psi, m.xd, m.yd, m.zd, m.a1, m.b1, m.vi,
           m.vitr, m.T, m.Ttr, m.alpha, m.beta, m.gamma, m.mu, m.sigma, m.vcas] + m.e
    return " ".join("%.9g" % x for x in out)


def euler(line):
    e0, e1, e2, e3 = (float(s) for s in line.split())
    yaw, pitch, roll = Rotation.from_quat([e1, e2, e3, e0]).as_euler("ZYX")
    return "%.9g %.9g %.9g" % (yaw, pitch, roll)


def main():
    fn = step if sys.argv[1] == "step" else euler
    for line in sys.stdin:
        if line.strip():
            print(fn(line))


if __name__ == "__main__":
    main()
