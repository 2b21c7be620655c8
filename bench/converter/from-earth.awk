# The converter's from-earth arithmetic in awk, for the benchmark's baseline: one
# YYYY-MM-DDThh:mm:ssZ per line to the stardate (five decimals) and epoch.
function floordiv(a, b) { return (a - (a % b + b) % b) / b }
{
    y = substr($0, 1, 4) + 0; m = substr($0, 6, 2) + 0; d = substr($0, 9, 2) + 0
    if (m <= 2) y--
    era = floordiv(y, 400); yoe = y - era * 400
    doy = int((153 * (m > 2 ? m - 3 : m + 9) + 2) / 5) + d - 1
    days = era * 146097 + yoe * 365 + int(yoe / 4) - int(yoe / 100) + doy - 719468
    s = days * 86400 + substr($0, 12, 2) * 3600 + substr($0, 15, 2) * 60 + substr($0, 18, 2)
    t = (s * 1000 - 6027436800000) * 7.9365079365111e-09
    if (t >= 100000 || t <= -100000) {
        q = int(t / 100000); r = t - q * 100000
        e = (t < 0 && r != 0) ? q - 1 : q
    } else { r = t; e = t < 0 ? -1 : 0 }
    printf "%.5f %d\n", r, e
}
