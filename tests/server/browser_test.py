#!/usr/bin/env python3
"""The self-service pages in a real browser: Debian's Chromium, driven headless through
chromedriver and Selenium, against a zep serve of the test's own on a free port of 127.0.0.1.

An employee logs in (a wrong password answers as an unknown name does), sees the figures of
zep plan evaluate, checks and asks for a week of leave and finds the request among his own; a
form whose CSRF token was taken out is refused. He cannot open the approvers' page, another
department's team, or approve his own request with a doctored form. The approver then sees the
request under Anträge and approves it, and zep plan show shows the plan as zep plan mark leaves
it; the team shows the kinds of absence to the approver and only "abwesend" to the employee.
The server is started from a settings file, as the system's service starts it. Screenshots of
the pages at the width of a phone and of a desktop go to the folder named by the second
argument, to be looked at.

Arguments: the zep program of the build (its program directory holds the default calendar), and
the folder for the screenshots. Without Chromium, chromedriver or Selenium the test says so and is
skipped (77), except under CI=true, where the set-up installs them and their absence fails it.
"""
import datetime
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
PASSWORD = "Sommer-2028!"


def skip_or_fail(reason):
    if os.environ.get("CI") == "true":
        print("FEHLER (unter CI=true wird nichts übersprungen): " + reason)
        sys.exit(1)
    print("übersprungen: " + reason)
    sys.exit(SKIP)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support import expected_conditions
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    skip_or_fail("python3-selenium ist nicht installiert")

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
CHROMEDRIVER = shutil.which("chromedriver")
if not CHROMIUM or not CHROMEDRIVER:
    skip_or_fail("chromium und chromium-driver sind nicht installiert")

zep = sys.argv[1]
shots = sys.argv[2]
os.makedirs(shots, exist_ok=True)
failures = []


def check(condition, what):
    print(("ok    " if condition else "FEHLER ") + what)
    if not condition:
        failures.append(what)


def run(*args, stdin=None):
    result = subprocess.run([zep, *args], input=stdin, capture_output=True, text=True)
    if result.returncode != 0:
        print("zep " + " ".join(args) + ": " + result.stderr)
        sys.exit(1)
    return result.stdout


work = tempfile.mkdtemp(prefix="zep-browser-")
folder = os.path.join(work, "ordner")
os.mkdir(folder)
year = datetime.date.today().year + 1
with open(os.path.join(work, "leute.csv"), "w", encoding="utf-8") as f:
    f.write("Nummer;Name;Vorname;Urlaubstage;Freie Tage\n"
            "1;Mustermann;Erika;30;\n2;<i>Beispiel</i>;Max;28;\n")
department = os.path.join(folder, "VERKAUF.ABT")
run("department", "import", department, os.path.join(work, "leute.csv"))
plan = run("plan", "new", department, str(year)).strip()
run("plan", "mark", plan, "urlaub", "1", "1", f"{year}-02-07", f"{year}-02-11")
run("plan", "mark", plan, "halbtag", "1", "1", f"{year}-03-01", f"{year}-03-01")
# Max is ill on the Monday and Tuesday of the second week of July.
ill = datetime.date(year, 7, 8)
while ill.weekday() != 0:
    ill += datetime.timedelta(days=1)
run("plan", "mark", plan, "fehltag", "2", "2", ill.isoformat(),
    (ill + datetime.timedelta(days=1)).isoformat())
run("web", "user", "add", "erika", "--department", department, "--employee", "1",
    stdin=PASSWORD + "\n")
run("web", "user", "add", "chef", "--department", department, "--employee", "2", "--role",
    "genehmiger", stdin=PASSWORD + "\n")
lager = os.path.join(folder, "LAGER.ABT")
run("department", "import", lager, os.path.join(work, "leute.csv"))

# The tool's evaluation as a spreadsheet reads it: Urlaub/Jahr, genommen, Rest, Rest Vorjahr.
evaluation = run("plan", "evaluate", plan, "--csv").lstrip("\ufeff").splitlines()
header = evaluation[0].split(";")
row = next(line.split(";") for line in evaluation[1:] if line.split(";")[0] == "1")
expected = {key: row[header.index(column)] for key, column in [
    ("urlaub-jahr", "Urlaub/Jahr"), ("genommen", "Urlaub genommen"), ("rest", "Resturlaub"),
    ("rest-vorjahr", "Rest Vorjahr")]}

# As the service starts it: from a settings file, whose folder is named relative to the file.
config = os.path.join(work, "serve.ini")
with open(config, "w", encoding="utf-8") as f:
    f.write("# zep serve\nfolder = ordner\nlisten = 127.0.0.1:0\n")
server = subprocess.Popen([zep, "serve", "--config", config], stderr=subprocess.PIPE, text=True)
first = server.stderr.readline()
match = re.search(r"http://127\.0\.0\.1:(\d+)/", first)
if not match:
    print("zep serve meldet keine Adresse: " + first)
    server.kill()
    sys.exit(1)
base = "http://127.0.0.1:" + match.group(1)

options = webdriver.ChromeOptions()
options.binary_location = CHROMIUM
for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + os.path.join(work, "profil"), "--lang=de-DE"]:
    options.add_argument(flag)
# Chromium will not start as root without it; for every other user its sandbox stays on.
if hasattr(os, "geteuid") and os.geteuid() == 0:
    options.add_argument("--no-sandbox")
driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
driver.set_page_load_timeout(30)


def shot(name):
    for width, height, kind in [(390, 844, "telefon"), (1280, 900, "desktop")]:
        driver.set_window_size(width, height)
        driver.save_screenshot(os.path.join(shots, f"{name}-{kind}.png"))
    driver.set_window_size(1280, 900)


def click(selector):
    """Clicks a button and waits until the page it leads to has replaced this one."""
    page = driver.find_element(By.TAG_NAME, "html")
    driver.find_element(By.CSS_SELECTOR, selector).click()
    WebDriverWait(driver, 20).until(expected_conditions.staleness_of(page))


def login(name, password):
    driver.get(base + "/anmelden")
    driver.find_element(By.ID, "name").send_keys(name)
    driver.find_element(By.ID, "passwort").send_keys(password)
    click("form.card button")


def error_text():
    errors = driver.find_elements(By.CSS_SELECTOR, ".error")
    return errors[0].text if errors else ""


try:
    driver.set_window_size(1280, 900)
    driver.get(base + "/")
    check(driver.current_url == base + "/anmelden", "ohne Sitzung geht es zur Anmeldung")
    shot("anmelden")
    login("erika", "falsches-Passwort")
    wrong = error_text()
    login("niemand", "falsches-Passwort")
    unknown = error_text()
    check(wrong == "Name oder Passwort ist falsch.", "falsches Passwort: " + wrong)
    check(unknown == wrong, "unbekannter Name wie falsches Passwort: " + unknown)
    shot("anmelden-fehler")

    login("erika", PASSWORD)
    check(driver.current_url.startswith(base + "/urlaub"), "nach der Anmeldung: Mein Urlaub")
    driver.get(f"{base}/urlaub?jahr={year}")
    for key, value in expected.items():
        shown = driver.find_element(By.ID, key).text
        check(shown.replace(".", ",") == value.replace(".", ","),
              f"{key}: Seite {shown}, zep plan evaluate {value}")
    feb7 = driver.find_elements(By.CSS_SELECTOR, "table.plan tbody tr")[1].find_elements(
        By.TAG_NAME, "td")[6]
    check(feb7.text == "U" and "Urlaub" in feb7.get_attribute("title"),
          "der 7. Februar zeigt das Zeichen des Urlaubs: " + feb7.text)
    shot("mein-urlaub")

    # A week of July, Monday to Friday.
    monday = datetime.date(year, 7, 1)
    while monday.weekday() != 0:
        monday += datetime.timedelta(days=1)
    friday = monday + datetime.timedelta(days=4)
    driver.get(base + "/antrag")

    def fill(comment):
        for field, day in [("von", monday), ("bis", friday)]:
            driver.execute_script("arguments[0].value = arguments[1]",
                                  driver.find_element(By.ID, field), day.isoformat())
        box = driver.find_element(By.ID, "kommentar")
        box.clear()
        box.send_keys(comment)

    fill("Ostsee <b>mit</b> Familie")
    click("button[value=pruefen]")
    notice = driver.find_element(By.CSS_SELECTOR, ".notice").text
    check("Der Antrag ist so möglich." in notice, "Prüfen: " + notice)
    check(driver.find_element(By.ID, "von").get_attribute("value") == monday.isoformat(),
          "das Formular behält die Tage nach dem Prüfen")
    shot("antrag-geprueft")
    click("button[value=stellen]")
    made = driver.find_element(By.CSS_SELECTOR, ".notice").text
    check(made.startswith("Antrag Nr. 1: Urlaub vom " + monday.strftime("%d.%m.%Y")),
          "Antrag gestellt: " + made)
    click("main a.button")
    cells = [td.text for td in driver.find_elements(By.CSS_SELECTOR, "#antrag-1 td")]
    check(cells[:5] == ["1", "Urlaub", monday.strftime("%d.%m.%Y"), friday.strftime("%d.%m.%Y"),
                        "offen"], "der Antrag steht unter Meine Anträge: " + str(cells))
    check(cells[5] == "Ostsee <b>mit</b> Familie", "der Kommentar steht als Text da: " + cells[5])
    check("<b>mit</b>" not in driver.page_source, "der Kommentar ist maskiert")
    shot("mein-urlaub-mit-antrag")

    # The same form without its CSRF token is refused, and nothing is added.
    driver.get(base + "/antrag")
    fill("ohne Token")
    driver.execute_script("document.querySelector('form.card input[name=csrf]').remove()")
    click("button[value=stellen]")
    check("Das Formular ist abgelaufen" in error_text(), "ohne CSRF-Token: " + error_text())
    with open(os.path.join(folder, "VERKAUF.ANT"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    check(len(lines) == 2, "die Antragsdatei hat nur den einen Antrag: " + str(len(lines) - 1))
    driver.get(base + "/antrag")
    shot("antrag")

    # What the employee may not do: the approvers' page, another department's team, and his
    # own request approved through a doctored form of Mein Urlaub.
    driver.get(base + "/antraege")
    check("Über Anträge entscheiden Genehmiger und die Verwaltung." in error_text(),
          "Mitarbeiter: Anträge ist zu: " + error_text())
    driver.get(base + "/team?abteilung=LAGER")
    check("gibt es in diesem Ordner nicht" in error_text(),
          "Mitarbeiter: das Team einer anderen Abteilung gibt es nicht: " + error_text())
    driver.get(f"{base}/urlaub?jahr={year}")
    driver.execute_script(
        "document.querySelector('#antrag-1 button[value=zurueckziehen]').value = 'genehmigen'")
    click("#antrag-1 button")
    check("Über Anträge entscheiden Genehmiger und die Verwaltung." in error_text(),
          "Mitarbeiter: der eigene Antrag lässt sich nicht genehmigen: " + error_text())
    driver.get(f"{base}/team?monat={year}-07")
    away = driver.find_elements(By.CSS_SELECTOR, "table.team td.away")
    check(len(away) == 2 and all(td.get_attribute("title").endswith(" abwesend") for td in away),
          "Team: Mitarbeiter sehen „abwesend“ ohne die Art: " +
          str([td.get_attribute("title") for td in away]))
    check("Fehltag" not in driver.page_source, "Team: der Fehltag steht nirgends")
    shot("team-mitarbeiter")

    click("form.logout button")
    check(driver.current_url == base + "/anmelden", "Abmelden führt zur Anmeldung")
    driver.get(f"{base}/urlaub?jahr={year}")
    check(driver.current_url == base + "/anmelden", "nach dem Abmelden ist Mein Urlaub zu")

    # The approver: the request under Anträge, approved, and in the plan as zep plan mark puts it.
    copy = os.path.join(work, "kopie")
    os.mkdir(copy)
    shutil.copy(department, copy)
    shutil.copy(plan, copy)
    copied_plan = os.path.join(copy, os.path.basename(plan))
    run("plan", "mark", copied_plan, "urlaub", "1", "1", monday.isoformat(), friday.isoformat())
    marked = run("plan", "show", copied_plan)
    before = run("plan", "show", plan)
    login("chef", PASSWORD)
    driver.get(base + "/antraege")
    pending = driver.find_elements(By.CSS_SELECTOR, "article.pending")
    check(len(pending) == 1 and "Erika Mustermann" in pending[0].text,
          "Anträge zeigt den offenen Antrag: " + (pending[0].text if pending else "keiner"))
    shot("antraege")
    driver.find_element(By.ID, "begruendung-1").send_keys("Schöne Ferien")
    click("#antrag-1 button[value=genehmigen]")
    notice = driver.find_element(By.CSS_SELECTOR, ".notice").text
    check(notice == "Antrag Nr. 1 ist genehmigt und im Plan eingetragen.", "Genehmigt: " + notice)
    shot("antraege-genehmigt")
    shown = run("plan", "show", plan)
    check(shown != before and shown == marked,
          "zep plan show zeigt die Genehmigung wie zep plan mark")
    driver.get(f"{base}/team?monat={year}-07")
    titles = [td.get_attribute("title") for td in
              driver.find_elements(By.CSS_SELECTOR, "table.team td.away")]
    check(any(t.endswith(" Fehltag") for t in titles) and any(t.endswith(" Urlaub") for t in titles),
          "Team: der Genehmiger sieht die Arten: " + str(titles))
    shot("team-genehmiger")
    driver.get(f"{base}/team?jahr={year}")
    shot("team-jahr")
    click("form.logout button")
finally:
    driver.quit()
    server.send_signal(signal.SIGTERM)
    try:
        log = server.stderr.read()
        code = server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
        log, code = "", -1
    check(code == 0, f"zep serve endet nach SIGTERM mit 0 ({code})")
    check(re.search(r" erika POST /antrag 201 \d+ms", log) is not None,
          "das Protokoll nennt Zugang, Methode, Pfad, Status und Millisekunden")
    check(re.search(r" chef POST /antraege/entscheiden 200 \d+ms", log) is not None,
          "das Protokoll nennt die Entscheidung")
    shutil.rmtree(work, ignore_errors=True)

if failures:
    print(f"{len(failures)} Prüfungen fehlgeschlagen")
    sys.exit(1)
print("Bildschirmfotos in " + shots)
