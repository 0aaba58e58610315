error("the script fails")
