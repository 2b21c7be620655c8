# The converter's to-earth arithmetic in awk, for the benchmark's baseline: one stardate
# and epoch per line to YYYY-MM-DDThh:mm:ssZ.
function floordiv(a, b) { return (a - (a % b + b) % b) / b }
{
    sd = $1 + 0; e = $2 + 0
    if (e >= 0) t = e * 100000 + sd
    else if (sd < 0) t = (e + 1) * 100000 + sd
    else if (sd == 0) t = e * 100000
    else t = (e + 1) * 100000 - sd
    s = int(t / (1000 * 7.9365079365111e-09) + 6027436800)
    days = floordiv(s, 86400); rest = s - days * 86400
    z = days + 719468; era = floordiv(z, 146097); doe = z - era * 146097
    yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
    doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100))
    mp = int((5 * doy + 2) / 153); d = doy - int((153 * mp + 2) / 5) + 1
    m = mp < 10 ? mp + 3 : mp - 9; y = yoe + era * 400 + (m <= 2)
    printf "%04d-%02d-%02dT%02d:%02d:%02dZ\n", y, m, d, int(rest / 3600), int(rest / 60) % 60, rest % 60
}
